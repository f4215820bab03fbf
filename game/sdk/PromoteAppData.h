// A promotion entry held by the library under its id.
#pragma once

#include <cstdint>

#include "game/sdk/IPromoteAppData.h"

namespace vexo {

class PromoteAppData : public IPromoteAppData {
public:
    explicit PromoteAppData(int32_t appId) : id(appId) {}

    std::string getTitle() override;
    std::string getDesc() override;
    std::string getPosition() override;
    std::string getIconUrl() override;
    bool open() override;

    int32_t id;
};

}  // namespace vexo
