// A test fixture with an X server of its own; the test fails, saying why,
// when none can be started.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "tests/platform/window/x_session.h"

namespace test {

class XServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            server_ = std::make_unique<XServer>();
        } catch (const std::exception& e) {
            FAIL() << "the window tests need an X server of their own: " << e.what();
        }
    }
    std::unique_ptr<XServer> server_;
};

}  // namespace test
