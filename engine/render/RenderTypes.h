// The words the renderer and its device share: render and stage states and
// their values, blend factors, primitive kinds, vertex formats, the world
// matrix and the light. Values are the device's own numbers, so blend numbers
// from data files pass through unchanged; the device backing checks every one
// at compile time. No DirectX here: textures and vertex buffers are opaque.
#pragma once
#include <cstdint>

struct IDirectDrawSurface7;

// What a texture stage is given: a texture's surface, opaque outside the
// device backing; null for none. Its address is the texture's identity.
using TextureHandle = IDirectDrawSurface7*;

enum RenderStateId : std::uint32_t {
    RS_ZENABLE = 7,
    RS_ZWRITEENABLE = 14,
    RS_ALPHATESTENABLE = 15,
    RS_SRCBLEND = 19,
    RS_DESTBLEND = 20,
    RS_CULLMODE = 22,
    RS_ALPHAREF = 24,
    RS_ALPHABLENDENABLE = 27,
    RS_FOGENABLE = 28,
    RS_FOGCOLOR = 34,
    RS_FOGTABLEMODE = 35,
    RS_FOGSTART = 36,  // floats travel as their bits
    RS_FOGEND = 37,
    RS_FOGDENSITY = 38,
    RS_RANGEFOGENABLE = 48,
    RS_AMBIENT = 139,
    RS_FOGVERTEXMODE = 140,
};

// Values of RS_FOGTABLEMODE and RS_FOGVERTEXMODE.
enum FogMode : std::uint32_t { FOG_NONE = 0, FOG_LINEAR = 3 };

enum StageStateId : std::uint32_t {
    STAGE_COLOROP = 1,
    STAGE_COLORARG1 = 2,
    STAGE_COLORARG2 = 3,
    STAGE_ALPHAOP = 4,
    STAGE_ALPHAARG1 = 5,
    STAGE_ALPHAARG2 = 6,
    STAGE_TEXCOORDINDEX = 11,
    STAGE_MIPFILTER = 18,
};

// Values of STAGE_COLOROP and STAGE_ALPHAOP.
enum StageOp : std::uint32_t {
    OP_DISABLE = 1,
    OP_SELECTARG1 = 2,
    OP_SELECTARG2 = 3,
    OP_MODULATE = 4,
    OP_MODULATE2X = 5,
    OP_ADD = 7,
    OP_ADDSIGNED = 8,
    OP_BLENDDIFFUSEALPHA = 12,
    OP_BLENDTEXTUREALPHA = 13,
    OP_MODULATEALPHA_ADDCOLOR = 18,
};

// Values of the stage arguments; the last two are modifiers or-ed onto a source.
enum StageArg : std::uint32_t {
    ARG_DIFFUSE = 0,
    ARG_CURRENT = 1,
    ARG_TEXTURE = 2,
    ARG_COMPLEMENT = 0x10,
    ARG_ALPHAREPLICATE = 0x20,
};

// Values of STAGE_MIPFILTER.
enum MipFilter : std::uint32_t { MIP_NONE = 1, MIP_POINT = 2, MIP_LINEAR = 3 };

// Values of RS_CULLMODE.
enum CullMode : std::uint32_t { CULL_NONE = 1, CULL_CW = 2, CULL_CCW = 3 };

// Values of RS_SRCBLEND and RS_DESTBLEND.
enum BlendFactor : std::uint32_t {
    BLEND_ZERO = 1,
    BLEND_ONE = 2,
    BLEND_SRCCOLOR = 3,
    BLEND_INVSRCCOLOR = 4,
    BLEND_SRCALPHA = 5,
    BLEND_INVSRCALPHA = 6,
    BLEND_DESTALPHA = 7,
    BLEND_INVDESTALPHA = 8,
    BLEND_DESTCOLOR = 9,
    BLEND_INVDESTCOLOR = 10,
    BLEND_SRCALPHASAT = 11,
    BLEND_BOTHSRCALPHA = 12,
    BLEND_BOTHINVSRCALPHA = 13,
};

enum PrimitiveKind : std::uint32_t {
    PRIM_POINTLIST = 1,
    PRIM_LINELIST = 2,
    PRIM_LINESTRIP = 3,
    PRIM_TRIANGLELIST = 4,
    PRIM_TRIANGLESTRIP = 5,
    PRIM_TRIANGLEFAN = 6,
};

// Layouts of pre-transformed vertices: position with rhw, diffuse, specular,
// then one or two pairs of texture coordinates.
enum VertexFormat : std::uint32_t {
    kTLVertexFormat = 452,
    kLightmapVertexFormat = 708,
};

// A row-major 4 x 4 matrix for row vectors: m[3] is the translation row.
struct RenderMatrix {
    float m[4][4];
};

struct RenderColour {
    float r, g, b, a;
};

// The scene's one directional light; direction is where the light travels.
struct DirectionalLight {
    RenderColour diffuse;
    RenderColour specular;
    RenderColour ambient;
    float direction[3];
};
