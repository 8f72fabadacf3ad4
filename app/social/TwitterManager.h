#pragma once
// The Twitter account manager, made on first use.
// A stand-in until the social network clients are built: whether it is authorized is settable.
class TwitterManager final {
public:
    static TwitterManager& sharedManager();

    bool isAuthorized() const { return authorized_; }
    void setAuthorized(bool authorized) { authorized_ = authorized; }

private:
    TwitterManager() = default;
    bool authorized_ = false;
};
