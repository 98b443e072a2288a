/*
 * Passes the whole clip to the audio manager, volume included.
 */
#include "game/audio/zarn_audio_cip.hpp"

#include "game/audio/audio_manager.hpp"

namespace Korvex {

void ZarnAudioCip::PlayClip(ZarnEventArgs*) const { AudioManager::Instance()->PlayZarnClip(*this); }

}  // namespace Korvex
