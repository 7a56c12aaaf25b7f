/*
 * Installs a box sink that stores requests through this object, then on destruction replaces it
 * with one that fails the test on a later box and answers 1.
 */
#include "tests/support/BoxRecorder.h"

#include <gtest/gtest.h>

BoxRecorder::BoxRecorder(int answer) {
    SetModalBoxSink([this, answer](const ModalBoxRequest& box) {
        m_boxes.push_back(box);
        return answer;
    });
}

BoxRecorder::~BoxRecorder() {
    SetModalBoxSink([](const ModalBoxRequest& box) {
        ADD_FAILURE() << "unexpected box [" << box.caption << "] " << box.text;
        return 1;
    });
}

std::vector<std::string> BoxRecorder::Texts() const {
    std::vector<std::string> texts;
    for (const auto& box : m_boxes) texts.push_back(box.text);
    return texts;
}
