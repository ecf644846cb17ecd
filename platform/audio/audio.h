#pragma once
// Clips, sources, the listener and the audio subsystem.
#include "platform/audio/clip.h"
#include "platform/audio/source.h"
#include "platform/audio/system.h"
