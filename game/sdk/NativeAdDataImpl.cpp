/*
 * Reads a native advert's texts and reports its events, naming the advert to the library by the id
 * given at construction. The getters differ only in the key passed to getValue, and nothing is
 * cached, so each call asks the library again.
 */
#include "game/sdk/NativeAdDataImpl.h"

#include <array>
#include <cstring>

#include "game/sdk/QoAds_c.h"

namespace vexo {
namespace {

// The source tag the library is told for exposures and clicks.
constexpr const char* kFrom = "zarvo";

}  // namespace

std::string NativeAdDataImpl::getValue(const char* key) const {
    // The buffer starts zeroed, so a call that writes nothing gives an empty string; strnlen stops
    // at 256 bytes if no terminator is found.
    std::array<char, 256> buffer{};
    QoAds_c::Vexo_Ads_getNativeAdDataValue(mNativeAdDataId, key, buffer.data(),
                                           static_cast<int32_t>(buffer.size()));
    return std::string(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
}

std::string NativeAdDataImpl::getTitle() {
    return getValue("title");
}
std::string NativeAdDataImpl::getDesc() {
    return getValue("desc");
}
std::string NativeAdDataImpl::getIconUrl() {
    return getValue("iconUrl");
}
std::string NativeAdDataImpl::getImgUrl() {
    return getValue("imgUrl");
}
std::string NativeAdDataImpl::getLogoUrl() {
    return getValue("logoUrl");
}

void NativeAdDataImpl::onExposured() {
    QoAds_c::Vexo_Ads_nativeAdDataOnExposured(mNativeAdDataId, kFrom);
}

void NativeAdDataImpl::onClicked() {
    QoAds_c::Vexo_Ads_nativeAdDataOnClicked(mNativeAdDataId, kFrom);
}

void NativeAdDataImpl::destroy() {
    QoAds_c::Vexo_Ads_destroyNativeAdData(mNativeAdDataId);
}

}  // namespace vexo
