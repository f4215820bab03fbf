// A cross-promotion entry: another app the game can advertise.
#pragma once

#include <string>

namespace vexo {

class IPromoteAppData {
public:
    virtual ~IPromoteAppData() = default;
    virtual std::string getTitle() = 0;
    virtual std::string getDesc() = 0;
    virtual std::string getPosition() = 0;
    virtual std::string getIconUrl() = 0;
    // Opens the entry (its store page); whether that worked.
    virtual bool open() = 0;
};

}  // namespace vexo
