// Whole-degree sine and cosine tables.
#pragma once

void InitTrigTables();
