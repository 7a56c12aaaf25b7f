// No movie codec is on this system: every movie fails to open and nothing plays.
#include "platform/video/VideoLayer.h"

VideoMovie* VideoOpen(const char* fileName) {
    (void)fileName;
    return nullptr;
}

void VideoClose(VideoMovie* movie) { (void)movie; }

int VideoWait(VideoMovie* movie) {
    (void)movie;
    return 0;
}

void VideoGoto(VideoMovie* movie, unsigned frame) { (void)movie, (void)frame; }

void VideoPause(VideoMovie* movie, bool pause) { (void)movie, (void)pause; }

void VideoUseDirectSound() {}
