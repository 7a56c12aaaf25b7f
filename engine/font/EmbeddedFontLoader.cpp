/*
 * Registers the embedded faces through a library loaded at run time. LoadEmbeddedFaces creates the
 * one loader and sends each file of the font table through LoadFontFile, which checks that the
 * file exists and hands it to LoadEmbeddedFont. That method lets the library pull the bytes
 * through ReadFromFile and translates its answer with MapAnswer. Create must come first: without a
 * loader LoadFontFile returns 0 and registers nothing.
 */
#include "engine/font/EmbeddedFontLoader.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/font/FontTable.h"
#include "platform/box/ErrorBox.h"
#include "platform/win/Win.h"

CEmbeddedFontLoader* g_embeddedFontLoader = nullptr;

namespace {
// Owns the loader until the process ends; g_embeddedFontLoader is only a view of it and must not
// be deleted.
std::unique_ptr<CEmbeddedFontLoader> g_loaderOwner;

struct LoadInfo {  // the library's load-information record, left empty
    unsigned short structSize;
    unsigned short refStrSize;
    unsigned short* refStr;
};
using ReadProc = unsigned long(WINAPI*)(void* stream, void* buffer, unsigned long size);
using LoadFontFn = LONG(WINAPI*)(HANDLE* reference, ULONG flags, ULONG* privStatus, ULONG privs, ULONG* status,
                                 ReadProc read, void* stream, wchar_t* winFamily, char* macFamily, LoadInfo* info);

// With an item size of 1 the result is a byte count, shorter than size at the end of the file.
unsigned long WINAPI ReadFromFile(void* stream, void* buffer, unsigned long size) {
    return static_cast<unsigned long>(std::fread(buffer, 1, size, static_cast<FILE*>(stream)));
}

// The length -1 makes the count include the terminator. A failed conversion still yields one null
// character, so callers can take &out[0] as an empty, writable string.
std::wstring Widen(const char* text) {
    const int n = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, nullptr, 0);
    std::wstring out(n > 0 ? static_cast<std::size_t>(n) : 1u, L'\0');
    if (n > 0) MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, &out[0], n);
    return out;
}
}  // namespace

CEmbeddedFontLoader::CEmbeddedFontLoader() = default;

CEmbeddedFontLoader* CEmbeddedFontLoader::Create() {
    if (!g_loaderOwner) {
        g_loaderOwner.reset(new CEmbeddedFontLoader);
        g_loaderOwner->m_library.Load("t2embed.dll");
    }
    g_embeddedFontLoader = g_loaderOwner.get();
    return g_embeddedFontLoader;
}

// Known answers are matched first; of the rest, negative ones become kNotOpened and positive ones
// kOtherError.
int CEmbeddedFontLoader::MapAnswer(long answer) {
    switch (answer) {
    case 0: return kLoaded;
    case 270: case 271: return kAlreadyLoaded;
    case 282: case 284: return kPrivilege;
    case 258: return kNotAFont;
    case 256: return kReadError;
    default: return answer < 0 ? kNotOpened : kOtherError;
    }
}

int CEmbeddedFontLoader::LoadEmbeddedFont(void** reference, const char* familyName, const char* path) {
    *reference = nullptr;
    if (!m_library.Loaded() || !familyName) return kNotOpened;
    if (!path) path = familyName;
    std::wstring wideFamily = Widen(familyName);
    const std::wstring widePath = Widen(path);
    FILE* file = _wfopen(widePath.c_str(), L"rb");
    if (!file) return kNotOpened;
    LoadFontFn load = nullptr;
    if (!m_library.Get("TTLoadEmbeddedFont", load)) {
        std::fclose(file);
        return kNoEntryPoint;
    }
    // The library's parameters for the family names are not const, so it gets writable copies,
    // this one with its terminator.
    std::vector<char> macFamily(familyName, familyName + std::strlen(familyName) + 1);
    ULONG privStatus = 0, status = 0;
    LoadInfo info{sizeof(LoadInfo), 0, nullptr};
    HANDLE handle = nullptr;
    const LONG answer = load(&handle, 1, &privStatus, 8, &status, ReadFromFile, file, &wideFamily[0],
                             macFamily.data(), &info);
    // The file has to stay open until the call returns, because the library reads it through the
    // callback.
    std::fclose(file);
    *reference = handle;
    return MapAnswer(answer);
}

int CEmbeddedFontLoader::LoadFontFile(void** reference, const char* fileName) {
    char folder[256] = {};
    GetCurrentDirectoryA(static_cast<DWORD>(sizeof folder - 1), folder);
    const std::string path = std::string(folder) + "\\data\\" + fileName;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        // Opened only to prove that it exists; LoadEmbeddedFont opens it again. The bare file name
        // is passed as the family name, which is the name EmbeddedFace later asks GDI for.
        std::fclose(f);
        return g_embeddedFontLoader ? g_embeddedFontLoader->LoadEmbeddedFont(reference, fileName, path.c_str()) : 0;
    }
    char text[300];
    std::snprintf(text, sizeof text, "%s 파일 없음!", path.c_str());
    ErrorMsg(text);
    // The installation is broken: say so in the exit code too.
    std::exit(1);
}

void LoadEmbeddedFaces() {
    CEmbeddedFontLoader::Create();
    void* reference = nullptr;  // the faces stay loaded until the process ends
    // Results are ignored, so a refused face does not stop the others. The loop ends at the first
    // null name, and each round overwrites the reference.
    for (int i = 0; const char* file = EmbeddedFontFile(i); ++i) CEmbeddedFontLoader::LoadFontFile(&reference, file);
}
