#pragma once

#include <string>

// The analytics client's default app: held by whoever uses the client; dropping the last
// handle releases it.
class AnalyticsApp {
public:
    explicit AnalyticsApp(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};
