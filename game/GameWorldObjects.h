// The sprites the game mode attaches to actors, by kind: resource names, the
// first action and the attachment code the sprite is started with.
#pragma once

struct AttachedSpriteKind {
    const char* spr;
    const char* act;
    int action;
    int code;
};

// Kinds 0-42; kind 15 and any other give the message balloon with action 0 and code 0.
AttachedSpriteKind GetAttachedSpriteKind(int kind);

// Turns (x, z) about (cx, cz) by whole degrees with the sine tables.
void RotateAround(float cx, float cz, float* x, float* z, int degrees);
