#include "acceptance/OneProgramTest.h"

#include "acceptance/TestPrefix.h"

void OneProgramTest::SetUp() {
    ASSERT_TRUE(InTestPrefix());
    DeleteProgramSettings();
}

// Whatever happened, nothing of the program is left running, nor its settings.
void OneProgramTest::TearDown() {
    if (m_program)
        m_program->Terminate();
    DeleteProgramSettings();
}
