// A copy of fuzz input in a heap block of exactly its size, so that the
// address sanitizer reports any read past the end of the text a reader is
// given (a view of a longer buffer would hide it).
#pragma once
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace fuzz {

class ExactCopy {
public:
    ExactCopy(const void* data, std::size_t size) : size_(size), bytes_(new char[size]) {
        if (size != 0) std::memcpy(bytes_.get(), data, size);
    }
    std::string_view view() const { return {bytes_.get(), size_}; }

private:
    std::size_t size_;
    std::unique_ptr<char[]> bytes_;
};

}  // namespace fuzz
