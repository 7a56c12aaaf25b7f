// Rijndael with block and key lengths of 16, 24 or 32 bytes each (with 16-byte
// blocks it is AES), in ECB, CBC and CFB modes; and the encryption of the login
// request's 24-byte password field. Misuse throws CRijndaelError. Standard
// library only (also built natively for the sanitizer runs).
#pragma once
#include <cstdint>
#include <exception>

// Carries one of the texts "Empty key", "Incorrect key length", "Incorrect
// block length", "Object not Initialized", "Data not multiple of Block Size".
class CRijndaelError : public std::exception {
public:
    explicit CRijndaelError(const char* text) : m_text(text) {}
    const char* what() const noexcept override { return m_text; }

private:
    const char* m_text;
};

class CRijndael {
public:
    enum Mode { ECB = 0, CBC = 1, CFB = 2 };

    CRijndael() = default;
    // Keyed at once with the password-field key setting and a zero chain block.
    CRijndael(int keyLength, int blockLength);
    virtual ~CRijndael();

    // Checks, in this order: key not null, key length and block length each
    // 16, 24 or 32. Then expands the key and sets both chain blocks from chain
    // (blockLength bytes; null for a zero block).
    void Init(const void* key, const void* chain, int keyLength, int blockLength);

    // One block of the configured length.
    void EncryptBlock(const void* in, void* out);
    void DecryptBlock(const void* in, void* out);

    // n / block length blocks in the mode (any other value acts as ECB); the
    // running chain block carries over between calls until Init. Throws for a
    // missing key first, then when n is 0 or not a multiple of the block length.
    int Encrypt(const void* in, void* out, int n, int mode = ECB);
    int Decrypt(const void* in, void* out, int n, int mode = ECB);

    // One ECB block of n bytes under the password-field key (key and block
    // length both n); returns the block count, 1. Only n = 24 uses the whole key.
    static int EncryptWithStoredKey(const void* in, void* out, int n);
    static int DecryptWithStoredKey(const void* in, void* out, int n);

private:
    void Check(int n) const;
    void AddRoundKey(std::uint8_t* state, int round) const;

    bool m_keySet = false;
    std::uint32_t m_roundKeys[15][8] = {};
    int m_keyLength = 0;
    int m_blockLength = 0;
    int m_rounds = 0;
    std::uint8_t m_initialChain[32] = {};
    std::uint8_t m_chain[32] = {};
};
