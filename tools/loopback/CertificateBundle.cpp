/*
 * Concatenates the given PEM files into one fresh temporary file, each followed by a newline, and
 * deletes that file when the object is destroyed; any unreadable input or failed write throws from
 * the constructor.
 */
#include "CertificateBundle.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace loopback {

CertificateBundle::CertificateBundle(const std::vector<std::string>& certificateFiles) {
    path_ = (std::filesystem::temp_directory_path() / "tavelin-test-cas-XXXXXX.pem").string();
    // mkstemps replaces the six X's in place and keeps the last four characters, ".pem", as the
    // suffix; the descriptor only reserves the name and is closed before the file is reopened as a
    // stream.
    const int fd = mkstemps(path_.data(), 4);
    if (fd < 0) throw std::runtime_error("CertificateBundle: cannot make the file");
    ::close(fd);
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    for (const auto& file : certificateFiles) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("CertificateBundle: cannot read " + file);
        out << in.rdbuf() << '\n';
    }
    if (!out) throw std::runtime_error("CertificateBundle: cannot write the file");
}

CertificateBundle::~CertificateBundle() {
    std::error_code ignored;
    // A removal error is swallowed so the destructor never throws.
    std::filesystem::remove(path_, ignored);
}

}  // namespace loopback
