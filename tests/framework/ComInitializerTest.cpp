// The thread's COM apartment, held for the life of one object, as the application holds it
// around the main window.
#include "framework/ComInitializer.h"

#include <gtest/gtest.h>

namespace {
// Whether the thread is in a single-threaded apartment; false when COM is not started.
bool InSingleThreadedApartment() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    return ::CoGetApartmentType(&type, &qualifier) == S_OK &&
           (type == APTTYPE_STA || type == APTTYPE_MAINSTA);
}
} // namespace

TEST(ComInitializerTest, TheThreadHasAnApartmentForTheObjectsLife) {
    ASSERT_FALSE(InSingleThreadedApartment()) << "COM was started before the test";
    {
        CComInitializer com;
        EXPECT_TRUE(com.IsInitialized());
        EXPECT_TRUE(InSingleThreadedApartment());
    }
    EXPECT_FALSE(InSingleThreadedApartment());
}
