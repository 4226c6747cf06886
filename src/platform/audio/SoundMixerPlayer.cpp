// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/audio/SoundMixerPlayer.h"

#include <SDL.h>

#include <cmath>

#include "platform/io/Log.h"

namespace dravel::platform {
namespace {

// Plays the bank's samples through SDL_mixer, with channel 0 for music and channels 1 to 15 for
// effects. Effects and music both go through Chunk, which looks up the samples, opens the device
// on first use and caches a chunk that points into the bank's memory.
constexpr int kMusicChannel = 0;
constexpr int kChannelCount = 16;
constexpr int kEffectTag = 1;
constexpr int kBufferFrames = 1024;

// Needs a gain from 0 to 1, as SoundPlacement gives, to fit in a byte: 0.5 becomes 128.
Uint8 PanLevel(float gain) { return static_cast<Uint8>(std::lround(gain * 255.0f)); }

}  // namespace

SoundMixerPlayer::SoundMixerPlayer(SoundBank bank) : bank_(std::move(bank)) {}

bool SoundMixerPlayer::IsOpen() {
    if (tried_) return open_;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("Sound off: no audio (") + SDL_GetError() + ")");
        return false;
    }
    // No format changes allowed: the chunks hold the synth's PCM as it is.
    if (Mix_OpenAudioDevice(Synth::kSampleRate, AUDIO_S16SYS, Synth::kChannels, kBufferFrames,
                            nullptr, 0) != 0) {
        Log::Write(std::string("Sound off: no audio device (") + Mix_GetError() + ")");
        // Undone here because the destructor returns early when open_ is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannelCount);
    Mix_ReserveChannels(kMusicChannel + 1);
    Mix_GroupChannels(kMusicChannel + 1, kChannelCount - 1, kEffectTag);
    open_ = true;
    // Applies a volume chosen before the device opened. open_ must already be true, or SetVolume
    // would only store the value.
    SetVolume(volume_);
    return true;
}

SoundMixerPlayer::~SoundMixerPlayer() {
    if (!open_) return;
    // Playback stops before the chunks are freed, and they are freed while the mixer is still
    // open. Left to member destruction, they would go only after Mix_CloseAudio.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundMixerPlayer::Play(std::string_view id) { PlayEffect(id, SoundPlacement{}); }

void SoundMixerPlayer::PlayAt(std::string_view id, glm::vec3 worldPos, glm::vec3 listenerPos) {
    PlayEffect(id, SoundPlacement::Between(worldPos, listenerPos));
}

void SoundMixerPlayer::PlayMusic(std::string_view id) {
    if (music_ == id && Mix_Playing(kMusicChannel) != 0) return;
    Mix_Chunk* chunk = Chunk(id);
    // An unknown id leaves the current track playing and music_ unchanged.
    if (chunk == nullptr) return;
    music_ = std::string(id);
    Mix_PlayChannel(kMusicChannel, chunk, -1);
}

void SoundMixerPlayer::StopMusic() {
    music_.reset();
    if (open_) Mix_HaltChannel(kMusicChannel);
}

void SoundMixerPlayer::SetVolume(float volume) {
    volume_ = ClampVolume(volume);
    // Scales to the mixer's range, so 0.5 becomes 64 of 128; channel -1 means all channels.
    if (open_) Mix_Volume(-1, static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

Mix_Chunk* SoundMixerPlayer::Chunk(std::string_view id) {
    const SynthPcm* pcm = bank_.Find(id);
    // The bank is asked first, so unknown ids are logged even without audio and do not open the
    // device.
    if (pcm == nullptr || !IsOpen()) return nullptr;
    auto found = chunks_.find(id);
    if (found == chunks_.end()) {
        // Quick-loaded chunks point into the bank's samples and never free them.
        auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm->samples.data()));
        // Counted in bytes: a stereo frame takes 4, so one second is 176400.
        const auto length = static_cast<Uint32>(pcm->samples.size() * sizeof(int16_t));
        found = chunks_.emplace(std::string(id), Mix_QuickLoad_RAW(bytes, length)).first;
    }
    return found->second.get();
}

void SoundMixerPlayer::PlayEffect(std::string_view id, SoundPlacement placement) {
    Mix_Chunk* chunk = Chunk(id);
    // The chunk is looked up before the silence test, so an unknown id is logged even when out of
    // earshot.
    if (chunk == nullptr || (placement.left <= 0.0f && placement.right <= 0.0f)) return;
    int channel = Mix_GroupAvailable(kEffectTag);
    if (channel < 0) channel = Mix_GroupOldest(kEffectTag);
    if (channel < 0) return;
    // Panning is set before the start so that no sample plays unplaced.
    Mix_SetPanning(channel, PanLevel(placement.left), PanLevel(placement.right));
    Mix_PlayChannel(channel, chunk, 0);
}

}  // namespace dravel::platform
