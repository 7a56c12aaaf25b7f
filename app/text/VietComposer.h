// Composing Vietnamese letters (code page 1258) from plain keys, by the VNI
// or the Telex convention: a vowel or d key starts a letter, the keys that
// follow add a shape mark or a tone to it. Standard library only.
#pragma once
#include <cstdint>
#include <memory>

// Letter-table indexes: 12 groups of six (a, â, ă, e, ê, i, o, ô, ơ, u, ư, y;
// tones acute, grave, hook above, tilde, dot below, then the bare letter),
// then d and đ.
constexpr int kVietLetterCount = 74;
constexpr int kVietD = 72;
constexpr int kVietDStroke = 73;
// The letter: the bare letter's byte, and for a toned letter the combining
// mark's byte above it. Upper case when the first key is a capital.
std::uint16_t VietLetter(int index, bool upper);

class CVietMethod {
public:
    static constexpr int kUndo = 1000;
    static constexpr int kRefused = -1;

    virtual ~CVietMethod() = default;
    // Whether the key adds to the letter; a key that does not resets the method.
    virtual bool IsModifier(std::uint8_t key, int historyCount, std::uint8_t firstKey) = 0;
    // The new letter index, kUndo (the same modifier twice) or kRefused.
    virtual int Apply(std::uint8_t key, std::uint8_t firstKey, int index) = 0;
    virtual void Reset();

protected:
    int Refuse() {
        Reset();
        return kRefused;
    }
    int Tone(std::uint8_t key, std::uint8_t firstKey, int index, int tone);
    // A key that is no modifier resets the method.
    bool Modifier(bool is) {
        if (!is) Reset();
        return is;
    }
    // The same modifier twice undoes it (and resets the method).
    bool Undoes(std::uint8_t key) {
        if (key != m_lastModifier) return false;
        Reset();
        return true;
    }

    std::uint8_t m_lastModifier = 127;  // 127: none
    int m_tone = -1;
    int m_shape = -1;  // the last shape modifier (VNI: its offset; Telex: its key)
};

// Digits: 1-5 tones, 6 circumflex, 7 horn, 8 breve, 9 the stroke of đ.
class CVietVni : public CVietMethod {
public:
    bool IsModifier(std::uint8_t key, int historyCount, std::uint8_t firstKey) override;
    int Apply(std::uint8_t key, std::uint8_t firstKey, int index) override;
};

// Letters: s f r x j tones, the first key again circumflex (dd: đ), w breve
// or horn.
class CVietTelex : public CVietMethod {
public:
    bool IsModifier(std::uint8_t key, int historyCount, std::uint8_t firstKey) override;
    int Apply(std::uint8_t key, std::uint8_t firstKey, int index) override;
};

class CVietComposer {
public:
    enum State { kIdle = 1001, kVowel = 1002, kComposing = 1003 };
    enum Method { kVni = 0, kTelex = 1 };
    static constexpr int kHistory = 10;

    // Replaces the method object unless the number is the current one;
    // another number leaves none. True when a method object exists.
    bool SetMethod(int method);
    bool HasMethod() const { return m_method != nullptr; }
    // Whether the key belongs to the letter being composed or starts one.
    bool Accepts(std::uint8_t key);
    // The character for an accepted key. kComposing: replaces tells whether it
    // takes the place of the letter's previous character. kIdle: the letter
    // ended (undone or refused) and the character is what it falls back to.
    State Feed(std::uint8_t key, std::uint16_t* character, bool* replaces);
    void Reset();
    State GetState() const { return m_state; }

private:
    void Remember(std::uint8_t key, std::uint16_t character);
    void EndLetter();

    std::unique_ptr<CVietMethod> m_method;
    int m_methodNumber = -1;
    std::uint8_t m_keys[kHistory] = {};
    std::uint16_t m_chars[kHistory] = {};
    int m_count = 0;
    std::uint8_t m_firstKey = 0;
    State m_state = kIdle;
    int m_index = 0;
};
