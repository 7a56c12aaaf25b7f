// The seven pages of the guild window (400 x 317 each), placed by the guild record.
#pragma once
#include "ui/UIRecordFrameWnd.h"

// The page classes in this header add no members to UIRecordFrameWnd: drawing, input and messages
// all come from that base. Each page has its own type, so an override added to one does not reach
// the others.
class UIGuildInfoWnd : public UIRecordFrameWnd {
public:
    UIGuildInfoWnd() = default;
};

class UIGuildMemberWnd : public UIRecordFrameWnd {
public:
    UIGuildMemberWnd() = default;
};

class UIGuildPositionWnd : public UIRecordFrameWnd {
public:
    UIGuildPositionWnd() = default;
};

class UIGuildSkillWnd : public UIRecordFrameWnd {
public:
    UIGuildSkillWnd() = default;
};

class UIGuildExpelListWnd : public UIRecordFrameWnd {
public:
    UIGuildExpelListWnd() = default;
};

class UIGuildNoticeWnd : public UIRecordFrameWnd {
public:
    UIGuildNoticeWnd() = default;
};

class UIGuildListPageWnd : public UIRecordFrameWnd {
public:
    UIGuildListPageWnd() = default;
};
