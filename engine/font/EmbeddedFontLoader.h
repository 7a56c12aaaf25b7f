// Embedded TrueType faces (".eot" files in the data folder) loaded privately
// for this process through t2embed.dll, taken at run time. Each face is
// registered under its file name as family name. One loader for the run,
// reached through g_embeddedFontLoader; main thread only.
#pragma once

#include "platform/dll/RuntimeDll.h"

class CEmbeddedFontLoader {
public:
    // Results of LoadEmbeddedFont.
    enum {
        kLoaded = 1,
        kAlreadyLoaded = 2,
        kNoEntryPoint = 0,
        kOtherError = -1,
        kNotOpened = -2,  // no library, no file, or a negative answer
        kPrivilege = -3,
        kNotAFont = -4,
        kReadError = -5,
    };

    CEmbeddedFontLoader();
    virtual ~CEmbeddedFontLoader() = default;
    CEmbeddedFontLoader(const CEmbeddedFontLoader&) = delete;
    CEmbeddedFontLoader& operator=(const CEmbeddedFontLoader&) = delete;

    // Makes the loader (once), stores it in g_embeddedFontLoader and loads the library.
    static CEmbeddedFontLoader* Create();
    // The face of "<current folder>\data\<file>". A missing file shows the
    // error box and ends the program with exit code 1.
    static int LoadFontFile(void** reference, const char* fileName);
    // path null: the family name is the path too.
    int LoadEmbeddedFont(void** reference, const char* familyName, const char* path);
    // The library's answer as a result of the table above.
    static int MapAnswer(long answer);

    bool HasLibrary() const { return m_library.Loaded(); }

private:
    RuntimeDll m_library;
};

extern CEmbeddedFontLoader* g_embeddedFontLoader;

// Makes the loader and registers the nine embedded faces in their fixed order
// (the Korean service's start-up). Ends the program when a file is missing; a
// face the library refuses is left to the system's substitute.
void LoadEmbeddedFaces();
