// The texture array of a script's primitive, filled from a list of names.
#pragma once

class CEffectPrimitive;

// m_texCount = count, each entry the named texture (black transparent).
void SetPrimitiveTextures(CEffectPrimitive& p, const char* const* names, int count);
