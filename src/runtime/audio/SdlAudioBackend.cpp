/*
 * Plays samples through SDL_mixer and keeps a Channel record beside each mixer channel. play()
 * wraps the samples in a cached chunk, picks a channel and hands out a fresh voice id; later calls
 * look that id up, so an id whose channel went to another sound matches nothing. startSubsystem()
 * has to succeed before open(), and the backend must be destroyed before stopSubsystem(). Chunks
 * point into the samples they were made from, so a channel is halted before its chunk is freed.
 */
#include "runtime/audio/SdlAudioBackend.h"

#include "runtime/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace rt {

bool SdlAudioBackend::startSubsystem(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    why = std::string("no audio (") + SDL_GetError() + ")";
    return false;
}

void SdlAudioBackend::stopSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string& why) {
    // No format changes allowed: our chunks are raw 44.1 kHz stereo S16 and SDL converts for the device.
    if (Mix_OpenAudioDevice(Pcm::kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        why = std::string("no audio device (") + Mix_GetError() + ")";
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    why = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?";
    return std::make_unique<SdlAudioBackend>(Key{});
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels stop before their chunks go, and the chunks go while the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
}

Mix_Chunk* SdlAudioBackend::chunkFor(const std::string& sound, const std::shared_ptr<const Pcm>& pcm) {
    auto it = chunks_.find(sound);
    // The same Pcm object means the same samples, so its chunk is reused; a sound synthesised anew
    // has another Pcm and gets a new chunk.
    if (it != chunks_.end() && it->second.pcm == pcm) return it->second.chunk;
    if (!pcm || pcm->samples.empty()) return nullptr;
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->samples.data()));
    Mix_Chunk* c = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(pcm->samples.size() * sizeof(int16_t)));
    if (!c) {
        Log::warnOnce("AudioOut.chunk." + sound, "AudioOut: cannot load '" + sound + "': " + Mix_GetError());
        return nullptr;
    }
    if (it != chunks_.end()) {
        // Replacing samples that may be playing: halt their channels before freeing.
        for (int ch = 0; ch < kChannels; ++ch)
            if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(it->second.chunk);
    }
    chunks_[sound] = {pcm, c};
    return c;
}

int SdlAudioBackend::channelOf(VoiceId v) const {
    if (v == 0) return -1;
    // A sound that ended by itself leaves its id in the record, so Mix_Playing decides whether the
    // voice still lives.
    for (int ch = 0; ch < kChannels; ++ch)
        if (channels_[ch].voice == v) return Mix_Playing(ch) ? ch : -1;
    return -1;
}

void SdlAudioBackend::applyGain(int ch) {
    // Gain 0.9 under a master of 0.5 gives 0.45 * 128 = 57.6, set as 58.
    Mix_Volume(ch, static_cast<int>(
                       std::lround(std::clamp(channels_[ch].gain * master_, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

VoiceId SdlAudioBackend::play(const std::string& sound, const std::shared_ptr<const Pcm>& pcm, int times,
                              double gain, double pan) {
    Mix_Chunk* c = chunkFor(sound, pcm);
    if (!c) return 0;
    int free = -1;
    for (int ch = 0; ch < kChannels && free < 0; ++ch)
        if (!Mix_Playing(ch)) free = ch;
    if (free < 0) {
        // Steal the oldest one-shot; loops keep their channels.
        uint64_t oldest = UINT64_MAX;
        for (int ch = 0; ch < kChannels; ++ch)
            if (!channels_[ch].looping && channels_[ch].started < oldest)
                oldest = channels_[ch].started, free = ch;
        if (free < 0) {
            Log::warnOnce("AudioOut.full",
                          "AudioOut: every channel holds a loop; '" + sound + "' not played");
            return 0;
        }
        // Halted before the new pan is set: SDL_mixer drops a channel's effects, panning among
        // them, when its sound ends.
        Mix_HaltChannel(free);
    }
    // The record is filled before playback starts, so that applyGain() and setPan() find the voice
    // and the first sample already has both settings.
    channels_[free] = {++next_, times != 1, ++order_, gain};
    applyGain(free);
    setPan(next_, pan);
    // SDL_mixer counts the repeats after the first pass: 1 pass is 0, 3 passes are 2, and -1 is
    // for ever.
    int loops = times < 0 ? -1 : std::max(0, times - 1);
    if (Mix_PlayChannel(free, c, loops) < 0) {
        Log::warnOnce("AudioOut.play." + sound, "AudioOut: cannot play '" + sound + "': " + Mix_GetError());
        channels_[free].voice = 0;
        return 0;
    }
    return channels_[free].voice;
}

void SdlAudioBackend::setGain(VoiceId v, double gain) {
    int ch = channelOf(v);
    if (ch < 0) return;
    channels_[ch].gain = gain;
    applyGain(ch);
}

void SdlAudioBackend::setPan(VoiceId v, double pan) {
    // channelOf() would miss the voice here, as play() sets the pan before the channel sounds.
    int ch = -1;
    for (int i = 0; i < kChannels; ++i)
        if (channels_[i].voice == v) ch = i;
    if (ch < 0) return;
    pan = std::clamp(pan, -1.0, 1.0);
    // Only the far side is turned down: pan 0.5 gives left 128 (from 127.5) and right 255.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 + pan)));
    Mix_SetPanning(ch, left, right);
}

void SdlAudioBackend::stop(VoiceId v) {
    int ch = channelOf(v);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[ch].voice = 0;
}

bool SdlAudioBackend::playing(VoiceId v) const {
    return channelOf(v) >= 0;
}

void SdlAudioBackend::stopAll() {
    Mix_HaltChannel(-1);
    for (auto& c : channels_)
        c.voice = 0;
}

bool SdlAudioBackend::release(const std::string& sound) {
    auto it = chunks_.find(sound);
    if (it == chunks_.end()) return true;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk) return false;
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
    return true;
}

void SdlAudioBackend::setMaster(double gain) {
    master_ = gain;
    for (int ch = 0; ch < kChannels; ++ch)
        applyGain(ch);
}

} // namespace rt
