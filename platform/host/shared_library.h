// A shared library opened at run time (dlopen), with its functions looked
// up by name: what the program loads only when a feature first needs it.
#pragma once
#include <string>

namespace pc {

class SharedLibrary {
public:
    // Opens soname (found as the dynamic loader finds any library). Never
    // throws: check ok(), and error() for why not.
    explicit SharedLibrary(const char* soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool ok() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // The function named name in this library, or nullptr (error() then
    // names it). Looks in this library and those it needs, never at the
    // program's own symbols of the same name.
    void* symbol(const char* name);

    // Stores the function named name in *slot; false (with error() set) if
    // the library lacks it.
    template <typename F>
    bool find(F*& slot, const char* name) {
        slot = reinterpret_cast<F*>(symbol(name));
        return slot != nullptr;
    }

private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace pc
