#include "SshKeyFile.h"

#include <fstream>
#include <sstream>

#include "SshKnownHosts.h"

namespace turnpixa {

namespace {

constexpr std::string_view kOpenSshBegin = "-----BEGIN OPENSSH PRIVATE KEY-----";
constexpr std::string_view kOpenSshEnd = "-----END OPENSSH PRIVATE KEY-----";
constexpr std::string_view kMagic{"openssh-key-v1\0", 15};

}  // namespace

SshKeyFileState sshKeyTextState(std::string_view text) {
    const std::size_t begin = text.find(kOpenSshBegin);
    if (begin != std::string_view::npos) {
        const std::size_t from = begin + kOpenSshBegin.size();
        const std::size_t end = text.find(kOpenSshEnd, from);
        if (end == std::string_view::npos) return SshKeyFileState::Plain;
        std::string base64;
        for (const char c : text.substr(from, end - from))
            if (c != '\n' && c != '\r' && c != ' ' && c != '\t') base64 += c;
        std::string bytes;
        if (!Base64::decode(base64, bytes) || bytes.compare(0, kMagic.size(), kMagic) != 0 ||
            bytes.size() < kMagic.size() + 4)
            return SshKeyFileState::Plain;
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + kMagic.size();
        const std::size_t n = (std::size_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        if (n > bytes.size() - kMagic.size() - 4) return SshKeyFileState::Plain;
        const std::string_view cipher(bytes.data() + kMagic.size() + 4, n);
        return cipher == "none" ? SshKeyFileState::Plain : SshKeyFileState::Encrypted;
    }
    if (text.find("-----BEGIN ENCRYPTED PRIVATE KEY-----") != std::string_view::npos ||
        text.find("Proc-Type: 4,ENCRYPTED") != std::string_view::npos)
        return SshKeyFileState::Encrypted;
    return SshKeyFileState::Plain;
}

SshKeyFileState sshKeyFileState(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return SshKeyFileState::Missing;
    std::ostringstream text;
    text << in.rdbuf();
    return sshKeyTextState(text.str());
}

}  // namespace turnpixa
