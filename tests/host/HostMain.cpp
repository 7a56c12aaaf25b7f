// Entry of the host test programs: as under Windows, the program's resource
// types are registered, and a box that no test expected fails the test that
// showed it.
#include "engine/ResourceTypes.h"
#include "platform/box/ModalBox.h"
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    RegisterResourceTypes();
    SetModalBoxSink([](const ModalBoxRequest& box) {
        ADD_FAILURE() << "unexpected box [" << box.caption << "] " << box.text;
        return 1;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
