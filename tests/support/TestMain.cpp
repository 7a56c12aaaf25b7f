// Test entry: no test may block on a box, so an unexpected one fails the test
// that showed it and is answered at once.
#include "platform/box/ModalBox.h"
#include "platform/win/Win.h"
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetModalBoxSink([](const ModalBoxRequest& box) {
        ADD_FAILURE() << "unexpected box [" << box.caption << "] " << box.text;
        return IDOK;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
