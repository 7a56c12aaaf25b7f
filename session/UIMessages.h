// Window message ids (UIWindow::SendMsg) and the shared control ids.
#pragma once

enum WindowMessage : int {
    UM_RETURN = 0,
    UM_ESCAPE = 1,
    UM_NEXTSTATE = 2,
    UM_PAGEUP = 3,
    UM_PAGEDOWN = 4,
    UM_COMMAND = 6,
    UM_SCROLLROWS = 7,
    UM_SCROLLCOLS = 8,
    UM_SCROLLPAGEUP = 9,
    UM_SCROLLPAGEDOWN = 10,
    UM_SCROLLLEFT = 11,
    UM_SCROLLRIGHT = 12,
    UM_SETSTATE = 13,
    UM_RESIZE = 14,
    UM_SELPREV = 18,
    UM_SELNEXT = 19,
    UM_KEYLEFT = 20,
    UM_KEYRIGHT = 21,
    UM_TABCHANGED = 22,
    UM_REFRESHITEM = 23,
    UM_SETITEMINFO = 24,
    UM_SETNAID = 28,
    UM_SETTEXT = 29,
    UM_ADDITEM = 31,
    UM_SETWNDINFO = 34,
    UM_SETSHOPMODE = 36,
    UM_SETCHATLINE = 37,
    UM_DROPITEM = 38,
    UM_COMBOBOX_SELECTED = 39,
    UM_SETCURSEL = 40,
    UM_SHORTCUTKEY = 41,
    UM_FOCUSINPUT = 54,  // the chat window: the keyboard focus to its input line
    UM_SETITEMCOUNT = 55,
    UM_SETMSGBOXTEXT = 57,
    UM_REDRAW = 60,
    UM_SHOWINFO = 61,
    UM_SETPARENTID = 83,
    UM_KEYDOWN = 256,
    // What the window manager asks of one window of an id.
    UM_CAPTUREKEY = 400,      // the hot-key window: a = the key combination read (1 when taken)
    UM_CHATMODELAYOUT = 401,  // the chat window: its layout for the manager's chat mode
    UM_SAVECHATLOG = 402,     // the chat and chat-room windows: their log to a file (1 when saved)
    UM_SAVEREPORT = 403,      // the chat-room window: its report to a file (1 when saved)
    UM_POINTERMOVED = 404,    // the skill list: the mouse moved (its tree view follows it)
    UM_SUBWNDCLOSED = 405,    // the storage window: its category window a closed
    UM_FINDWNDCLOSED = 406,   // the storage window: its find window closed
};

enum ControlId : int {
    ID_NONE = 121,
    ID_OK = 122,
    ID_CANCEL = 123,
    ID_YES = 125,
    ID_NO = 126,
    ID_CLOSE = 139,
    ID_MINI = 140,
    ID_RIGHT = 164,
    ID_BACK = 184,
    ID_SORT = 302,
    ID_FIND = 303,
};
