// An open script host for tests, with script files written into "data" and
// chunks compiled as a ".lub" file holds them.
#pragma once
#include "app/script/ScriptMgr.h"

#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"
#include <gtest/gtest.h>
#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

class ScriptHostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_mgr.Open();
        ASSERT_TRUE(m_mgr.IsOpen());
    }
    // Runs a chunk from memory, reported under the caption "test".
    bool Run(const std::string& text) { return m_mgr.RunText("test", text.data(), text.size()); }
    static void WriteData(const std::string& name, const std::string& bytes) {
        MakeFolder("data");
        CSystemFile f;
        ASSERT_TRUE(f.Open(("data\\" + name).c_str(), CSystemFile::kCreate));
        ASSERT_TRUE(f.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    }
    // The chunk as the linked library precompiles it; empty if it does not compile.
    static std::string Compile(const std::string& source) {
        lua_State* L = luaL_newstate();
        std::string out;
        if (luaL_loadbuffer(L, source.data(), source.size(), "buf") == 0)
            lua_dump(L, [](lua_State*, const void* p, size_t n, void* ud) {
                static_cast<std::string*>(ud)->append(static_cast<const char*>(p), n);
                return 0;
            }, &out);
        lua_close(L);
        return out;
    }
    CScriptMgr m_mgr;
};
