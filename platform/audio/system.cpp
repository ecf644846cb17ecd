/*
 * Connects the sources to the sound device. After each update, a voice is gathered from every
 * registered source that is due to sound, and the set is submitted to the mixer; SDL's callback
 * renders from the mixer on its own schedule. The two sides meet in the mixer and in the streams
 * their voices share. Without a device, sources still keep time and voices are still submitted,
 * but nothing is heard.
 */
#include "platform/audio/system.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace pf {

namespace {

// len is in bytes: 4096 bytes are 512 frames of two 4-byte floats.
void audioCallback(void* user, Uint8* stream, int len) {
  auto* mixer = static_cast<audio::Mixer*>(user);
  mixer->render(reinterpret_cast<float*>(stream),
                len / static_cast<int>(sizeof(float) * audio::Mixer::kChannels));
}

}  // namespace

AudioSystem::AudioSystem() : clips_(Engine::current().readOnlyDataPath()) {
  if (!Engine::current().config().headless) openDevice();
}

// The device closes first, so no callback is still using mixer_ when it is destroyed. Sources may
// outlive the system, and a null system_ keeps their destructors from calling into it.
AudioSystem::~AudioSystem() {
  closeDevice();
  for (AudioSource* s : sources_) s->system_ = nullptr;
}

double AudioSystem::now() { return Engine::current().clock().unscaledTime(); }

bool AudioSystem::openDevice() {
  if (device_) return true;
  if (deviceFailed_) return false;
  if (!sdlAudio_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      deviceFailed_ = true;
      log::warning(std::string("audio: no audio driver (") + SDL_GetError() + "), running silent");
      return false;
    }
    sdlAudio_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = audio::Mixer::kChannels;
  want.samples = 512;
  want.callback = audioCallback;
  want.userdata = &mixer_;
  SDL_AudioSpec have{};
  // The last 0 allows no changes, so SDL converts for the hardware and the callback can count on
  // the wanted format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    deviceFailed_ = true;
    log::warning(std::string("audio: no output device (") + SDL_GetError() + "), running silent");
    return false;
  }
  // SDL opens a device paused; this is what starts it.
  SDL_PauseAudioDevice(device_, Engine::current().paused() ? 1 : 0);
  return true;
}

void AudioSystem::closeDevice() {
  if (device_) SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  sdlAudio_ = false;
}

void AudioSystem::applicationPause(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioSystem::setMasterVolume(float v) {
  if (!std::isnan(v)) masterVolume_ = std::clamp(v, 0.f, 1.f);
}

void AudioSystem::add(AudioSource* s) {
  if (s->system_ == this) return;
  sources_.push_back(s);
  s->system_ = this;
}

void AudioSystem::remove(AudioSource* s) {
  auto it = std::find(sources_.begin(), sources_.end(), s);
  if (it != sources_.end()) sources_.erase(it);
  s->system_ = nullptr;
  s->stream_.reset();
}

void AudioSystem::recordPlay(AudioSource& s, double now, double delay) {
  if (events_.size() >= kMaxEvents) events_.pop_front();
  events_.push_back(PlayEvent{Ref<AudioSource>(&s), s.object().name, s.clip()->name(), now, now + delay});
}

namespace {
// A clip through the running engine's library, logged the first time it cannot be had.
AudioClipPtr fromLibrary(const std::string& name, bool deferred) {
  ClipLibrary& lib = Engine::current().ensure<AudioSystem>().clips();
  const bool known = lib.contains(name);
  std::string error;
  AudioClipPtr clip = deferred ? lib.getDeferred(name, &error) : lib.get(name, &error);
  if (!clip && !known) log::error("audio clip \"" + name + "\": " + error);
  return clip;
}
}  // namespace

AudioClipPtr AudioClip::load(const std::string& name) { return fromLibrary(name, false); }
AudioClipPtr AudioClip::loadDeferred(const std::string& name) { return fromLibrary(name, true); }

void AudioSystem::afterUpdate() { push(); }

void AudioSystem::push() {
  const double t = now();
  scratch_.clear();
  for (AudioSource* s : sources_) {
    if (!s->clip_ || !s->playback_.sounding(t)) {
      s->stream_.reset();  // a stopped, paused or ended stream frees its decoder
      continue;
    }
    if (s->clip_->streamed()) {
      // A failed stream stays in place while the source sounds, so a damaged clip is not reopened
      // and logged again and again.
      if (!s->stream_) s->stream_ = std::make_shared<audio::Stream>(s->clip_);
      if (s->stream_->takeFailure())
        log::error("audio clip \"" + s->clip_->name() + "\": " + s->stream_->error());
    }
    audio::Voice v;
    v.id = s->id_;
    v.generation = s->playback_.generation();
    v.clip = s->clip_;
    v.stream = s->stream_;
    // A muted source still sends a voice, so the mixer moves its cursor on and unmuting picks up
    // at the right place.
    v.gain = s->mute_ ? 0.f : s->volume_ * masterVolume_;
    v.pitch = s->pitch_;
    v.loop = s->playback_.loop();
    // Seconds to samples: 1.5 s at 44100 Hz is 66150. The mixer keeps its own cursor instead for a
    // generation it is already sounding.
    v.cursor = s->playback_.startPosition() * s->clip_->frequency();
    scratch_.push_back(std::move(v));
  }
  mixer_.submit(scratch_);
}

}  // namespace pf
