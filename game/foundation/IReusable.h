// What a pooled object is told as the pool hands it out and takes it back.
#pragma once

namespace game {

class IReusable {
public:
    virtual ~IReusable() = default;
    // Just after the pool activated the object.
    virtual void OnSpawn() = 0;
    // Just before the pool deactivates the object.
    virtual void OnUnspawn() = 0;
};

}  // namespace game
