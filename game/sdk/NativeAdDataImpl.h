// A native advert held by the library under its id; every call goes to the library with it.
#pragma once

#include <cstdint>

#include "game/sdk/NativeAdData.h"

namespace vexo {

class NativeAdDataImpl : public NativeAdData {
public:
    explicit NativeAdDataImpl(int32_t nativeAdDataId) : mNativeAdDataId(nativeAdDataId) {}

    std::string getTitle() override;
    std::string getDesc() override;
    std::string getIconUrl() override;
    std::string getImgUrl() override;
    std::string getLogoUrl() override;
    void onExposured() override;
    void onClicked() override;
    void destroy() override;

    int32_t Id() const { return mNativeAdDataId; }

private:
    std::string getValue(const char* key) const;

    int32_t mNativeAdDataId;
};

}  // namespace vexo
