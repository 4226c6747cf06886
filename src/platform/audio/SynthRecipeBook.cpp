// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "platform/audio/SynthRecipeBook.h"

#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/audio/SynthPitch.h"
#include "platform/io/AssetFolder.h"
#include "platform/io/Log.h"

namespace dravel::platform {
namespace {

// Reads sound recipes from TOML text into a map from sound id to recipe. Load passes a file's text
// to Parse, which gives each top-level table its own RecipeReader, so a fault in one sound leaves
// the others intact. The reader checks numbers against their ranges, turns beats into seconds and
// expands the note text into timed notes. Fail only records the first message; reading goes on
// where it can, and Read drops the recipe at the end. Unknown keys are logged but do not cost the
// recipe.
constexpr std::array kSoundKeys{"volume", "bpm", "loop", "beats", "voice"};
// Read and ReadVoice look keys up by literal name, so a key added there must also join these
// lists, or it works but is logged as unknown.
constexpr std::array kVoiceKeys{"wave",  "notes",  "step",   "start",   "gain",
                                "pan",   "attack", "decay",  "sustain", "release",
                                "slide", "duty",   "cutoff", "pitch",   "repeat"};

std::optional<SynthWave> WaveFromName(std::string_view name) {
    if (name == "sine") return SynthWave::Sine;
    if (name == "triangle") return SynthWave::Triangle;
    if (name == "square") return SynthWave::Square;
    if (name == "saw") return SynthWave::Saw;
    if (name == "noise") return SynthWave::Noise;
    return std::nullopt;
}

// Reads one sound table; keeps the first fault and logs unknown keys.
class RecipeReader {
  public:
    explicit RecipeReader(std::string_view id) : id_(id) {}

    std::optional<SynthRecipe> Read(const toml::table& table) {
        WarnUnknownKeys(table, kSoundKeys);
        SynthRecipe recipe;
        recipe.volume = static_cast<float>(Number(table, "volume", 1.0, 0.0, 1.0));
        // Without "bpm" a beat lasts one second, so beats can be read as seconds; 120 makes it 0.5
        // s. The lower limit of 1 keeps zero out of the division.
        const double secondsPerBeat = 60.0 / Number(table, "bpm", 60.0, 1.0, 1000.0);
        if (table["loop"].value_or(false)) {
            const double beats = Number(table, "beats", 0.0, 0.0, 100000.0);
            if (beats <= 0.0) Fail("a loop needs beats");
            recipe.loopSeconds = beats * secondsPerBeat;
        }
        const toml::array* voices = table["voice"].as_array();
        if (voices == nullptr || voices->empty()) Fail("no voice");
        // Fail does not leave the function, so the loop itself has to guard against a null array.
        for (size_t i = 0; voices != nullptr && i < voices->size(); ++i) {
            const toml::table* voice = voices->get(i)->as_table();
            if (voice == nullptr) {
                Fail("voice is not a table");
                break;
            }
            recipe.voices.push_back(ReadVoice(*voice, secondsPerBeat));
        }
        if (error_) {
            Log::Write("Sound recipe " + id_ + ": " + *error_);
            return std::nullopt;
        }
        return recipe;
    }

  private:
    SynthVoice ReadVoice(const toml::table& table, double secondsPerBeat) {
        WarnUnknownKeys(table, kVoiceKeys);
        SynthVoice voice;
        const std::string waveName = table["wave"].value_or(std::string("sine"));
        if (const auto wave = WaveFromName(waveName)) {
            voice.wave = *wave;
        } else {
            Fail("unknown wave " + waveName);
        }
        voice.gain = Float(table, "gain", 1.0, 0.0, 4.0);
        voice.pan = Float(table, "pan", 0.0, -1.0, 1.0);
        voice.slide = Float(table, "slide", 0.0, -96.0, 96.0);
        voice.duty = Float(table, "duty", 0.5, 0.01, 0.99);
        voice.envelope.attack = Float(table, "attack", 0.005, 0.0, 60.0);
        voice.envelope.decay = Float(table, "decay", 0.1, 0.0, 60.0);
        voice.envelope.sustain = Float(table, "sustain", 0.7, 0.0, 1.0);
        voice.envelope.release = Float(table, "release", 0.1, 0.0, 60.0);
        // No number stands for "no filter": without the key the optional stays empty, and the
        // fallback of 0 is reached only after a fault.
        if (table.contains("cutoff")) voice.cutoff = Float(table, "cutoff", 0.0, 1.0, 22050.0);
        // Step and start are given in beats: at 120 bpm a step of 0.5 becomes 0.25 s.
        const double step = Number(table, "step", 1.0, 0.001, 1000.0) * secondsPerBeat;
        const double start = Number(table, "start", 0.0, 0.0, 100000.0) * secondsPerBeat;
        const std::string hitPitch = table["pitch"].value_or(std::string("A4"));
        const auto repeat = static_cast<int>(Number(table, "repeat", 1.0, 1.0, 10000.0));
        std::string notes;
        // The space keeps the passes' tokens apart: "C4 D4" twice would otherwise read "C4 D4C4
        // D4". As the passes form one text, a leading "~" holds the last note of the pass before.
        for (int i = 0; i < repeat; ++i) notes += table["notes"].value_or(std::string()) + " ";
        ReadNotes(notes, start, step, hitPitch, voice);
        return voice;
    }

    // Tokens: a note name, "x" (a hit at the voice's pitch), "-" (rest),
    // "~" (hold the previous note one more step); "|" marks bars and is skipped.
    void ReadNotes(const std::string& text, double start, double step, const std::string& hitPitch,
                   SynthVoice& voice) {
        std::istringstream tokens(text);
        std::string token;
        // Moves on one step for each token but "|". With start 0 and step 0.25, "C4 ~ - x" gives
        // C4 at 0 held for 0.5 s and a hit at 0.75.
        double at = start;
        bool holding = false;
        while (tokens >> token) {
            if (token == "|") continue;
            if (token == "~") {
                // After a rest or at the very start there is no note to lengthen, so "~" only
                // passes time; the flag also keeps back() off an empty list.
                if (holding) voice.notes.back().length += step;
                at += step;
                continue;
            }
            holding = token != "-";
            if (holding) {
                const auto frequency = SynthPitch::FromName(token == "x" ? hitPitch : token);
                if (!frequency) {
                    Fail("bad note " + token);
                    return;
                }
                voice.notes.push_back({at, step, *frequency});
            }
            at += step;
        }
        // Text made only of rests, holds and bars is a fault too, not just empty text.
        if (voice.notes.empty()) Fail("a voice without notes");
    }

    double Number(const toml::table& table, std::string_view key, double fallback, double low,
                  double high) {
        const toml::node* node = table.get(key);
        // An absent key is no fault, and its fallback is not checked against the range.
        if (node == nullptr) return fallback;
        const std::optional<double> value = node->value<double>();
        if (!value || *value < low || *value > high) {
            Fail(std::string(key) + " must be a number from " + Text(low) + " to " + Text(high));
            // The fallback only lets reading go on; the recorded fault still drops the recipe.
            return fallback;
        }
        return *value;
    }

    float Float(const toml::table& table, std::string_view key, double fallback, double low,
                double high) {
        return static_cast<float>(Number(table, key, fallback, low, high));
    }

    template <size_t N>
    void WarnUnknownKeys(const toml::table& table, const std::array<const char*, N>& known) {
        for (const auto& entry : table) {
            const std::string_view key = entry.first.str();
            const bool isKnown =
                std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
            if (!isKnown) Log::Write("Sound recipe " + id_ + ": unknown key " + std::string(key));
        }
    }

    void Fail(std::string message) {
        if (!error_) error_ = std::move(message);
    }

    static std::string Text(double value) {
        std::ostringstream out;
        // Stream output keeps the limits short in the message: 22050 rather than the 22050.000000
        // of std::to_string.
        out << value;
        return out.str();
    }

    std::string id_;
    std::optional<std::string> error_;
};

}  // namespace

SynthRecipeBook SynthRecipeBook::Parse(std::string_view tomlText, std::string_view source) {
    SynthRecipeBook book;
    toml::table root;
    try {
        root = toml::parse(tomlText, source);
    } catch (const toml::parse_error& error) {
        std::ostringstream line;
        line << "Sound recipes unreadable: " << source << ":" << error.source().begin.line << ": "
             << error.description();
        Log::Write(line.str());
        return book;
    }
    for (const auto& [key, node] : root) {
        const std::string id(key.str());
        const toml::table* table = node.as_table();
        if (table == nullptr) {
            Log::Write("Sound recipe " + id + ": not a table");
            continue;
        }
        if (auto recipe = RecipeReader(id).Read(*table)) {
            book.recipes_.emplace(id, std::move(*recipe));
        }
    }
    return book;
}

SynthRecipeBook SynthRecipeBook::Load(const std::filesystem::path& path) {
    // Binary mode hands the bytes to the parser unchanged, with no translation of line ends.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Write("Sound recipes missing: " + path.string());
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), path.string());
}

std::filesystem::path SynthRecipeBook::DefaultPath() {
    return AssetFolder::Path() / "sounds" / "Sounds.toml";
}

const SynthRecipe* SynthRecipeBook::Find(std::string_view id) const {
    // std::less<> lets the map compare its keys with a string_view directly, with no temporary
    // string. The returned pointer refers into this book and must not outlive it.
    const auto found = recipes_.find(id);
    return found == recipes_.end() ? nullptr : &found->second;
}

}  // namespace dravel::platform
