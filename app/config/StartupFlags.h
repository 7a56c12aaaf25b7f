// What the command line set at start-up, for the modes that read it.
#pragma once

extern bool g_pcFlag;  // the command line holds "pc"
