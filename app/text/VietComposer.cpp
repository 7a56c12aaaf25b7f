/*
 * Turns a sequence of keys into one letter by moving an index through a table of 74 letters.
 * CVietComposer tracks where the letter stands: Accepts must be called before Feed, because it
 * decides whether a key starts a letter or continues it and sets the state Feed acts on. Feed
 * hands modifiers to the current method, which answers with a new index, an undo or a refusal. The
 * method remembers the last modifier and shape, the composer the characters produced so far, which
 * is what an undo falls back to.
 */
#include "app/text/VietComposer.h"

#include <array>

namespace {

// An index is group * 6 + tone, with 5 for the bare letter, so adding a multiple of 6 changes the
// shape and keeps the tone.
constexpr int kGroup = 6;
constexpr int kBare = 5;
constexpr int kCircumflexStep = 6;   // a to â, e to ê, o to ô; u to ư
constexpr int kBreveOrHornStep = 12;  // a to ă, o to ơ

// Bare letters of each group, then d and đ.
constexpr std::uint8_t kLower[14] = {0x61, 0xE2, 0xE3, 0x65, 0xEA, 0x69, 0x6F,
                                     0xF4, 0xF5, 0x75, 0xFD, 0x79, 0x64, 0xF0};
constexpr std::uint8_t kUpper[14] = {0x41, 0xC2, 0xC3, 0x45, 0xCA, 0x49, 0x4F,
                                     0xD4, 0xD5, 0x55, 0xDD, 0x59, 0x44, 0xD0};
// Combining marks: acute, grave, hook above, tilde, dot below.
constexpr std::uint8_t kToneMarks[5] = {0xEC, 0xCC, 0xD2, 0xDE, 0xF2};

constexpr std::array<std::uint16_t, kVietLetterCount> MakeTable(const std::uint8_t* bare) {
    std::array<std::uint16_t, kVietLetterCount> table{};
    for (int g = 0; g < 12; ++g) {
        // For example index 0, a with acute, is 0x61 | 0xEC << 8 = 0xEC61.
        for (int t = 0; t < 5; ++t) table[g * kGroup + t] = static_cast<std::uint16_t>(bare[g] | kToneMarks[t] << 8);
        table[g * kGroup + kBare] = bare[g];
    }
    table[kVietD] = bare[12];
    table[kVietDStroke] = bare[13];
    return table;
}

constexpr auto kLowerTable = MakeTable(kLower);
constexpr auto kUpperTable = MakeTable(kUpper);

std::uint8_t Lower(std::uint8_t key) { return key >= 'A' && key <= 'Z' ? static_cast<std::uint8_t>(key + 32) : key; }

// The index of the bare letter: e is group 3, so 3 * 6 + 5 = 23.
int StartIndex(std::uint8_t key) {
    switch (Lower(key)) {
    case 'a': return 5;
    case 'd': return kVietD;
    case 'e': return 23;
    case 'i': return 35;
    case 'o': return 41;
    case 'u': return 59;
    case 'y': return 71;
    default: return -1;
    }
}

// Only lower-case keys are tones; a capital S after a vowel ends the letter.
bool IsTelexTone(std::uint8_t key) {
    return key == 's' || key == 'f' || key == 'r' || key == 'x' || key == 'j';
}

int TelexTone(std::uint8_t key) {
    switch (key) {
    case 's': return 0;
    case 'f': return 1;
    case 'r': return 2;
    case 'x': return 3;
    // Apply asks IsTelexTone first, so only j arrives here.
    default: return 4;
    }
}

}  // namespace

std::uint16_t VietLetter(int index, bool upper) {
    if (index < 0 || index >= kVietLetterCount) return 0;
    return upper ? kUpperTable[index] : kLowerTable[index];
}

void CVietMethod::Reset() {
    m_lastModifier = 127;
    m_tone = -1;
    m_shape = -1;
}

// The tone's entry in the current group; d takes no tone.
int CVietMethod::Tone(std::uint8_t key, std::uint8_t firstKey, int index, int tone) {
    if (Lower(firstKey) == 'd' || index >= kVietD) return Refuse();
    m_tone = tone;
    m_lastModifier = key;
    // The division drops the old tone: from index 8 (â with hook above), tone 0 gives 8 / 6 * 6 +
    // 0 = 6, â with acute.
    return index / kGroup * kGroup + tone;
}

bool CVietVni::IsModifier(std::uint8_t key, int, std::uint8_t) {
    return Modifier(key >= '1' && key <= '9');
}

int CVietVni::Apply(std::uint8_t key, std::uint8_t firstKey, int index) {
    if (Undoes(key)) return kUndo;
    const std::uint8_t first = Lower(firstKey);
    const int shape = m_shape > 0 ? m_shape : 0;
    int result = kRefused;
    switch (key) {
    case '1': case '2': case '3': case '4': case '5': return Tone(key, firstKey, index, key - '1');
    case '6':
        if (first == 'a' || first == 'e' || first == 'o') {
            // Taking off the earlier shape first lets marks replace each other: ă at 17 becomes 17
            // - 12 + 6 = 11, which is â.
            result = index - shape + kCircumflexStep;
            m_shape = kCircumflexStep;
        }
        break;
    case '7':
        // A horn on ô would land in another vowel's group: refused.
        if (first == 'o' && m_shape != kCircumflexStep) {
            // Only the horn's own offset of 12 passes the test, so a 7 repeated after a tone
            // leaves ơ where it is.
            result = index - (m_shape >= 7 ? m_shape : 0) + kBreveOrHornStep;
            m_shape = kBreveOrHornStep;
        } else if (first == 'u') {
            result = index + kCircumflexStep;
            m_shape = kCircumflexStep;
        }
        break;
    case '8':
        if (first == 'a') {
            result = index - shape + kBreveOrHornStep;
            m_shape = kBreveOrHornStep;
        }
        break;
    // On letters other than d, 9 is taken as a modifier that changes nothing.
    case '9': result = first == 'd' ? kVietDStroke : index; break;
    default: break;
    }
    if (result < 0 || result >= kVietLetterCount) return Refuse();
    m_lastModifier = key;
    return result;
}

bool CVietTelex::IsModifier(std::uint8_t key, int, std::uint8_t firstKey) {
    // The repeated key must match in case: "aa" gives â, but in "Aa" the second key starts a new
    // letter.
    return Modifier(key == firstKey || key == 'w' || key == 'W' || IsTelexTone(key));
}

int CVietTelex::Apply(std::uint8_t key, std::uint8_t firstKey, int index) {
    if (Undoes(key)) return kUndo;
    if (IsTelexTone(key)) return Tone(key, firstKey, index, TelexTone(key));
    const std::uint8_t first = Lower(firstKey);
    // m_shape holds the key here, not an offset as in the VNI method. Tones leave it alone, so a
    // shape can still be exchanged after a tone.
    const bool afterW = m_shape == 'w' || m_shape == 'W';
    int result = kRefused;
    if (key == firstKey) {
        // uu, yy and ii name no letter (ii would land in the o group).
        if (first == 'd') result = kVietDStroke;
        else if (first == 'a' || first == 'e' || first == 'o')
            result = index - (afterW ? kBreveOrHornStep : 0) + kCircumflexStep;
    } else if (key == 'w' || key == 'W') {
        // aw ă, ow ơ (from â and ô as well), uw ư.
        if (first == 'a' || first == 'o')
            result = index - (m_shape == firstKey ? kCircumflexStep : 0) + kBreveOrHornStep;
        else if (first == 'u')
            result = index + kCircumflexStep;
    }
    if (result < 0 || result >= kVietLetterCount) return Refuse();
    m_shape = key;
    m_lastModifier = key;
    return result;
}

bool CVietComposer::SetMethod(int method) {
    // Asking for the current method again keeps its object, and with it the modifiers of a letter
    // in progress.
    if (method != m_methodNumber || !m_method) {
        m_methodNumber = method;
        if (method == kVni) m_method = std::make_unique<CVietVni>();
        else if (method == kTelex) m_method = std::make_unique<CVietTelex>();
        else m_method.reset();
    }
    return m_method != nullptr;
}

// Leaves the method alone: IsModifier, an undo and a refusal each reset it themselves when they
// end a letter.
void CVietComposer::EndLetter() {
    m_count = 0;
    m_state = kIdle;
}

void CVietComposer::Reset() {
    if (m_method) m_method->Reset();
    EndLetter();
}

bool CVietComposer::Accepts(std::uint8_t key) {
    if (m_state == kComposing) {
        if (m_method && m_method->IsModifier(key, m_count, m_firstKey)) return true;
        EndLetter();
    }
    // The key that ended one letter may start the next: after a, an e is accepted as a new vowel.
    if (StartIndex(key) < 0) return false;
    m_state = kVowel;
    return true;
}

CVietComposer::State CVietComposer::Feed(std::uint8_t key, std::uint16_t* character, bool* replaces) {
    std::uint16_t c = 0;
    bool replacing = false;
    State result = kComposing;
    if (m_state == kVowel) {
        m_firstKey = key;
        m_index = StartIndex(key);
        m_state = kComposing;
        // Capitals lie below 97 ('a'), so the first key fixes the case for the whole letter.
        c = VietLetter(m_index, m_firstKey < 97);
        Remember(key, c);
    } else if (m_state == kComposing && m_count > 0) {
        // With VNI, the keys a, 6, 6 store a and â; the second 6 is an undo, and the entry before
        // the last, a, comes back. A refusal returns the last entry instead.
        const int next = m_method ? m_method->Apply(key, m_firstKey, m_index) : CVietMethod::kRefused;
        if (next == CVietMethod::kUndo || next < 0 || next >= kVietLetterCount) {
            // Undone: the character before the last modifier; refused: the current one.
            c = next == CVietMethod::kUndo && m_count >= 2 ? m_chars[m_count - 2] : m_chars[m_count - 1];
            EndLetter();
            result = kIdle;
        } else {
            m_index = next;
            c = VietLetter(m_index, m_firstKey < 97);
            replacing = true;
            Remember(key, c);
        }
    } else {
        // Not accepted first: the key stands for itself.
        c = key;
        EndLetter();
        result = kIdle;
    }
    if (character) *character = c;
    if (replaces) *replaces = replacing;
    return result;
}

void CVietComposer::Remember(std::uint8_t key, std::uint16_t character) {
    // A full history keeps the first entry and the last two, which move to slots 1 and 2. An undo
    // reads only the two newest entries, so it still works after this.
    if (m_count >= kHistory) {
        m_keys[1] = m_keys[m_count - 2];
        m_chars[1] = m_chars[m_count - 2];
        m_keys[2] = m_keys[m_count - 1];
        m_chars[2] = m_chars[m_count - 1];
        m_count = 3;
    }
    m_keys[m_count] = key;
    m_chars[m_count] = character;
    ++m_count;
}
