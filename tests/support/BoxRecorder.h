// Records the boxes shown while it lives and answers each with a fixed button.
#pragma once
#include "platform/box/ModalBox.h"
#include <string>
#include <vector>

class BoxRecorder {
public:
    explicit BoxRecorder(int answer = 1);
    ~BoxRecorder();
    const std::vector<ModalBoxRequest>& Boxes() const { return m_boxes; }
    std::vector<std::string> Texts() const;

private:
    std::vector<ModalBoxRequest> m_boxes;
};
