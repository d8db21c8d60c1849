// The fixture of the tests that start the program one copy at a time: each begins on a profile
// that has never seen the program and leaves neither a running copy nor settings behind.
#pragma once

#include "acceptance/ProgramProcess.h"

#include <gtest/gtest.h>

#include <memory>

class OneProgramTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<CProgramProcess> m_program;
};
