// The resource of an RMA model descriptor (".rma" in "model\"): the RSX models
// an animated object is made of, its numbered actions and a few display
// values. Main thread only.
#pragma once
#include <cstdint>
#include <string>

#include "res/core/Res.h"
#include "res/format/RmaFormat.h"

class CRmaRes : public CRes {
public:
    CRes* Clone() override { return new CRmaRes; }
    // Reads the text line by line. Boxes: "Syntax Error in Rma" for an unknown
    // keyword, "중복되는 액션이 있음" for an action defined twice, the
    // tokenizer's boxes for missing tokens (read as empty text). An action
    // number below 0 or above kRmaMaxAction is left out with a trace line.
    // False only when the file does not open.
    bool Load(const char* path) override;
    bool LoadFromMemory(const char* name, const void* data, std::uint32_t size) override;
    // Empties the tables; the zoom, offset and frame values stay.
    void Reset() override;

    // False for a number outside the table or an action never defined.
    bool IsActionDefined(int action) const;
    // The name of the RSX model the action recorded; empty for an undefined
    // action or one defined before any "#rsxname" line.
    std::string GetActionRsxName(int action) const;
    // The action's values; those of an undefined action for a number outside the table.
    int GetActionDefinedValue(int action) const { return Action(action).definedValue; }
    int GetActionSecondValue(int action) const { return Action(action).secondValue; }
    int GetActionThirdValue(int action) const { return Action(action).thirdValue; }
    // The first further value, or -1 without any.
    int GetActionFirstValue(int action) const;
    bool ActionHasValue(int action, int value) const;

    const RmaData& Data() const { return m_data; }

private:
    const RmaAction& Action(int action) const;

    RmaData m_data;
};
