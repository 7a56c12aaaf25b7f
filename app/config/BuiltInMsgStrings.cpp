// Built-in message texts of service type 0 (code page 949 once compiled),
// indexed by message id. The rows are data, one text a line, split by id
// range; ids that nothing shows by number keep the neutral "메시지 <id>".
#include "app/config/MsgStringTable.h"

extern const char* const kBuiltInMsgStrings[kMsgStringCount] = {
#include "app/config/BuiltInMsgStrings0000.inc"
#include "app/config/BuiltInMsgStrings0900.inc"
};
