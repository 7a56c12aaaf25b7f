// Opens a web page with the shell verb "open". Only http:// and https://
// addresses are passed on; anything else is refused (traced), so a setting
// cannot start a program.
#pragma once

bool OpenWebPage(const char* url);
bool IsWebAddress(const char* url);
