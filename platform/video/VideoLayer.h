// The movie player's door to a video library: open a movie file, ask whether
// its next frame is due, go to a frame, pause, close. This build has no
// decoder for the movie codec the program's movies use: VideoOpen refuses
// every file, so callers go on as when the movie is missing. Main thread only.
#pragma once

struct VideoMovie;

// Null when the file cannot be opened or decoded.
VideoMovie* VideoOpen(const char* fileName);
void VideoClose(VideoMovie* movie);
// 0 when the next frame is due now.
int VideoWait(VideoMovie* movie);
void VideoGoto(VideoMovie* movie, unsigned frame);
void VideoPause(VideoMovie* movie, bool pause);
// Sound of the movies goes through DirectSound.
void VideoUseDirectSound();
