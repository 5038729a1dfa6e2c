#pragma once

// A test double that stands in for the real platform facility while it exists.
template <class Interface> class InstalledDouble : public Interface {
public:
    InstalledDouble(const InstalledDouble&) = delete;
    InstalledDouble& operator=(const InstalledDouble&) = delete;

protected:
    InstalledDouble() { Interface::setShared(this); }
    ~InstalledDouble() override { Interface::setShared(nullptr); }
};
