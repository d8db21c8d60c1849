#include "framework/SoundPlayer.h"

CSoundPlayer::PlaySoundFunction CSoundPlayer::s_pfnPlaySound = ::PlaySoundW;
