#include "decor/lookatCam.h"

#include "platform/core/Engine.h"
#include "platform/view/CameraView.h"

namespace bl {

// The camera on screen: the first active view, else the object named "Camera".
void lookatCam::start() {
    if (CameraView* view = engine().findObjectOfType<CameraView>()) cam = &view->gameObject();
    else cam = engine().find("Camera");
}

void lookatCam::update() {
    if (GameObject* c = cam.get()) transform().lookAt(c->transform().position());
}

}  // namespace bl
