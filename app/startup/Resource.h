// Resource ids of the program.
#pragma once
#define IDI_QUORVALE 119
#define IDD_CRASHREPORT 117
#define IDC_CRASH_COPY 2
#define IDC_CRASH_EXIT 7
#define IDC_CRASH_REPORT 1006
