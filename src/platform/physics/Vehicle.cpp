#include "platform/physics/Vehicle.h"

#include <algorithm>
#include <numbers>

#include "platform/physics/Body.h"
#include "platform/physics/BulletMath.h"

namespace bl {

namespace {

// Bullet's default cap (6000 N) is below what one wheel of an ordinary car carries.
constexpr float kMaxSuspensionForce = 1e7f;
constexpr float kMinRadius = 1e-3f;
// The wheel hangs down; with this axle Bullet's forward is +z and its steering turns right.
const btVector3 kWheelDown(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);

}  // namespace

Vehicle::Vehicle(Body& chassis, const btCollisionWorld& world, const LayerMatrix& layers)
    : chassis_(chassis), raycaster_(world, chassis, layers) {
    rebuild();
    chassis_.setKeepAwake(true);
}

Vehicle::~Vehicle() { chassis_.setKeepAwake(false); }

void Vehicle::rebuild() {
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning_, &chassis_.rigidBody(), &raycaster_);
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (Wheel& w : wheels_) {
        w.lastRotation = 0.0f;
        addToBullet(w);
    }
}

void Vehicle::addToBullet(const Wheel& w) {
    btVector3 connection = toBt(w.desc.position - chassis_.centerOfMass());
    vehicle_->addWheel(connection, kWheelDown, kWheelAxle, w.desc.suspensionRestLength,
                       std::max(w.desc.radius, kMinRadius), tuning_, false);
}

void Vehicle::addWheel(WheelId id, const WheelDesc& desc) {
    Wheel w;
    w.id = id;
    w.desc = desc;
    wheels_.push_back(w);
    addToBullet(wheels_.back());
}

void Vehicle::removeWheel(WheelId id) {
    std::erase_if(wheels_, [id](const Wheel& w) { return w.id == id; });
    rebuild();
}

Vehicle::Wheel* Vehicle::find(WheelId id) {
    auto it = std::find_if(wheels_.begin(), wheels_.end(), [id](const Wheel& w) { return w.id == id; });
    return it == wheels_.end() ? nullptr : &*it;
}

const Vehicle::Wheel* Vehicle::find(WheelId id) const {
    return const_cast<Vehicle*>(this)->find(id);
}

void Vehicle::setSteer(WheelId id, float degrees) {
    if (Wheel* w = find(id)) w->steer = degrees;
}

void Vehicle::setMotorTorque(WheelId id, float torque) {
    if (Wheel* w = find(id)) w->motor = torque;
}

void Vehicle::setBrakeTorque(WheelId id, float torque) {
    if (Wheel* w = find(id)) w->brake = std::max(0.0f, torque);
}

WheelState Vehicle::state(WheelId id) const {
    const Wheel* w = find(id);
    return w ? w->state : WheelState{};
}

bool Vehicle::active() const {
    // Bullet divides by the chassis mass: a kinematic chassis cannot carry wheels.
    return !chassis_.desc().isKinematic;
}

void Vehicle::prepareStep(float dt) {
    if (!active()) return;
    float mass = 1.0f / chassis_.rigidBody().getInvMass();
    btVector3 com = toBt(chassis_.centerOfMass());
    for (int i = 0; i < static_cast<int>(wheels_.size()); ++i) {
        const Wheel& w = wheels_[i];
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        float radius = std::max(w.desc.radius, kMinRadius);
        info.m_chassisConnectionPointCS = toBt(w.desc.position) - com;
        info.m_wheelsRadius = radius;
        info.m_suspensionRestLength1 = w.desc.suspensionRestLength;
        info.m_maxSuspensionTravelCm = w.desc.suspensionRestLength * 100.0f;
        // Bullet's spring and damper are per unit of chassis mass.
        info.m_suspensionStiffness = w.desc.stiffness / mass;
        info.m_wheelsDampingCompression = w.desc.damper / mass;
        info.m_wheelsDampingRelaxation = w.desc.damper / mass;
        info.m_frictionSlip = w.desc.grip;
        info.m_maxSuspensionForce = kMaxSuspensionForce;
        info.m_steering = w.steer * kDegToRad;
        // Bullet ignores the brake while a drive force is set, so a braking wheel gets no drive.
        bool braking = w.brake > 0.0f;
        info.m_engineForce = braking ? 0.0f : w.motor / radius;
        info.m_brake = braking ? w.brake / radius * dt : 0.0f;
    }
    // Run here rather than as a Bullet action (which comes after integration), so the wheels
    // push before the step and the velocity read after it is the whole step's.
    vehicle_->updateVehicle(dt);
}

void Vehicle::finishStep(float dt) {
    if (!active() || dt <= 0.0f) return;
    constexpr float kRpmPerRadPerSecond = 60.0f / (2.0f * std::numbers::pi_v<float>);
    for (int i = 0; i < static_cast<int>(wheels_.size()); ++i) {
        Wheel& w = wheels_[i];
        const btWheelInfo& info = vehicle_->getWheelInfo(i);
        w.state.grounded = info.m_raycastInfo.m_isInContact;
        w.state.contactPoint = fromBt(info.m_raycastInfo.m_contactPointWS);
        w.state.contactNormal = fromBt(info.m_raycastInfo.m_contactNormalWS);
        w.state.suspensionLength = info.m_raycastInfo.m_suspensionLength;
        w.state.rpm = (info.m_rotation - w.lastRotation) / dt * kRpmPerRadPerSecond;
        w.lastRotation = info.m_rotation;
        // Bullet clears the contact flag while placing the wheel: read the contact first.
        vehicle_->updateWheelTransform(i, false);
        Quat turn = Quat::angleAxis(w.steer, Vec3::up()) *
                    Quat::angleAxis(info.m_rotation * kRadToDeg, Vec3::right());
        w.state.pose.position = fromBt(vehicle_->getWheelTransformWS(i).getOrigin());
        w.state.pose.rotation = chassis_.pose().rotation * turn;
    }
}

}  // namespace bl
