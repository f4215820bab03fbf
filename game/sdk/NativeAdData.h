// A native advert: texts and image addresses the game would draw in views of its own.
#pragma once

#include <string>

namespace vexo {

class NativeAdData {
public:
    virtual ~NativeAdData() = default;
    virtual std::string getTitle() = 0;
    virtual std::string getDesc() = 0;
    virtual std::string getIconUrl() = 0;
    virtual std::string getImgUrl() = 0;
    virtual std::string getLogoUrl() = 0;
    // Reports that the advert was shown, or clicked.
    virtual void onExposured() = 0;
    virtual void onClicked() = 0;
    // Lets the library drop the advert.
    virtual void destroy() = 0;
};

}  // namespace vexo
