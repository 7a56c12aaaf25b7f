/*
 * Hands a four-row button table to the UIEsc48Wnd base, which creates, draws and answers the
 * buttons; id 190 is the default one.
 */
#include "wnd/social/UIEsc19Wnd.h"

#include <iterator>

#include "session/ModeMsgId.h"
#include "session/WindowId.h"

namespace {

const UIEsc48Wnd::EscButton kEsc19[] = {
    {"esc_04", 29, 22, 158, MM_REQ_PKT_00B2, 0},
    {"esc_01", 29, 45, 190, MM_REQ_PKT_00B2, 1},
    {"esc_03", 29, 68, 189, MM_ID_88, 0},
    {"esc_02", 29, 96, ID_CANCEL, 0, 0},
};

}  // namespace

UIEsc19Wnd::UIEsc19Wnd() : UIEsc48Wnd(WID_ESC19, kEsc19, static_cast<int>(std::size(kEsc19)), 190) {}
