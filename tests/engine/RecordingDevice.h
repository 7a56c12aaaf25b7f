// A render device that records every call as one line of text.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPrimitive.h"

// Takes the place of a real render device in tests: an override that draws or changes state
// appends one line to calls, a keyword followed by its numbers, and reaches no graphics hardware.
// A test sets beginResult and vertexFog to steer the renderer, runs it, then compares or searches
// calls. The two draws that take a vertex pointer also push it to drawn, which lets a test tell
// which primitive was drawn and when.
class RecordingDevice : public CRenderDevice {
public:
    bool BeginScene() override {
        Log("begin");
        return beginResult;
    }
    void EndScene() override { Log("end"); }
    void SetRenderState(RenderStateId s, std::uint32_t v) override { Log("rs " + Num(s) + " " + Num(v)); }
    void SetTextureStageState(unsigned stage, StageStateId t, std::uint32_t v) override {
        Log("tss " + Num(stage) + " " + Num(t) + " " + Num(v));
    }
    void SetTexture(unsigned stage, TextureHandle texture) override {
        // The handle is logged as a decimal address, so surface 0x200 on stage 0 reads "tex 0
        // 512".
        Log("tex " + Num(stage) + " " + Num(reinterpret_cast<std::uintptr_t>(texture)));
    }
    void DrawPrimitive(PrimitiveKind kind, VertexFormat format, const void* v, unsigned count) override {
        drawn.push_back(v);
        Log("draw " + Num(kind) + " " + Num(format) + " " + Num(count));
    }
    void DrawIndexedPrimitive(PrimitiveKind kind, VertexFormat format, const void* v, unsigned count,
                              const std::uint16_t*, unsigned icount) override {
        drawn.push_back(v);
        Log("drawi " + Num(kind) + " " + Num(format) + " " + Num(count) + " " + Num(icount));
    }
    // The last row and the last column of the 4 x 4 matrix.
    void SetWorldTransform(const RenderMatrix& w) override {
        const auto& m = w.m;
        Log("world " + Flt(m[3][0]) + " " + Flt(m[3][1]) + " " + Flt(m[3][2]) + " " + Flt(m[3][3]) + " / " +
            Flt(m[0][3]) + " " + Flt(m[1][3]) + " " + Flt(m[2][3]));
    }
    // View and projection: the four diagonal entries and the translation row's z.
    void SetViewTransform(const RenderMatrix& w) override { Log("view " + Diagonal(w)); }
    void SetProjectionTransform(const RenderMatrix& w) override { Log("projection " + Diagonal(w)); }
    // A query changes nothing, so it leaves no line; exact call lists then do not depend on how
    // often it is asked.
    bool HasVertexFog() const override { return vertexFog; }
    void DrawPrimitiveVB(const CVertexBuffer&, unsigned first, unsigned count, const std::uint16_t*,
                         unsigned indexCount) override {
        Log("drawvb " + Num(first) + " " + Num(count) + " " + Num(indexCount));
    }
    void SetLight(const DirectionalLight& l) override {
        auto colour = [](const RenderColour& c) { return Flt(c.r) + " " + Flt(c.g) + " " + Flt(c.b) + " " + Flt(c.a); };
        Log("light " + Flt(l.direction[0]) + " " + Flt(l.direction[1]) + " " + Flt(l.direction[2]) + " diffuse " +
            colour(l.diffuse) + " ambient " + colour(l.ambient) + " specular " + colour(l.specular));
    }

    static std::string Num(unsigned long long v) { return std::to_string(v); }
    static std::string Flt(float v) {
        char text[32];
        // Six significant digits without trailing zeros: 0.5f reads "0.5" and 1.0f reads "1", and
        // expected lines must be written the same way.
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    void Log(const std::string& line) { calls.push_back(line); }
    // Order is the four diagonal entries, then m[3][2], so the identity gives "1 1 1 1 0".
    static std::string Diagonal(const RenderMatrix& w) {
        const auto& m = w.m;
        return Flt(m[0][0]) + " " + Flt(m[1][1]) + " " + Flt(m[2][2]) + " " + Flt(m[3][3]) + " " + Flt(m[3][2]);
    }

    // The vertices of the plain lists and strips drawn, in order (each call's data must still live).
    std::vector<TLVertex> DrawnVertices() const {
        std::vector<TLVertex> out;
        std::size_t d = 0;
        for (const std::string& line : calls) {
            if (line.compare(0, 4, "draw") != 0) continue;
            const auto* v = static_cast<const TLVertex*>(drawn[d++]);
            // The space after "draw" keeps indexed draws out. The last field is the vertex count,
            // so "draw 5 452 4" appends four vertices.
            if (line.compare(0, 5, "draw ") == 0)
                out.insert(out.end(), v, v + std::stoi(line.substr(line.find_last_of(' ') + 1)));
        }
        return out;
    }

    bool beginResult = true;
    bool vertexFog = true;
    std::vector<std::string> calls;
    // Addresses as the renderer passed them, with no copy of the vertices behind them.
    std::vector<const void*> drawn;
};
