// Test entry: the program's resource types are registered as at start-up, and
// no test may block on a box, so an unexpected one fails the test that showed
// it and is answered at once.
#include "engine/ResourceTypes.h"
#include "platform/box/ModalBox.h"
#include "platform/win/Win.h"
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    RegisterResourceTypes();
    SetModalBoxSink([](const ModalBoxRequest& box) {
        ADD_FAILURE() << "unexpected box [" << box.caption << "] " << box.text;
        return IDOK;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
