// The sample data set's archive entries: every file the client loads from
// data.dpk (client information, texts, skin, sprites, models, effects, the
// sample map and its sounds), as makedata writes them.
#pragma once

class ArchiveWriter;

// Adds every sample entry; names are as the client asks for them ("data\" and the file's name).
void AddSampleEntries(ArchiveWriter& archive);
