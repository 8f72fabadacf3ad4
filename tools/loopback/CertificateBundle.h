#pragma once
// One PEM file holding the certificates of several loopback TLS servers, for a client that trusts
// one CA file (kit::URLConnection::setCAFile). The file goes with the object.
#include <string>
#include <vector>

namespace loopback {

class CertificateBundle {
public:
    explicit CertificateBundle(const std::vector<std::string>& certificateFiles);
    ~CertificateBundle();
    CertificateBundle(const CertificateBundle&) = delete;
    CertificateBundle& operator=(const CertificateBundle&) = delete;

    const std::string& file() const { return path_; }

private:
    std::string path_;
};

}  // namespace loopback
