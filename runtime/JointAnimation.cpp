// The joints of the player model and of the autonomous objects: each frame's
// swing of every joint of the model's current action, and the transforms
// around the polygons bound to a joint while the model is drawn.
#include "runtime/FrameRendering.h"
#include "runtime/GamePlay.h"

namespace {

// Angles in degrees: A about z, B about y, C about x.
struct JointAngles {
    double a = 0.0, b = 0.0, c = 0.0;
};

// One joint of the model being drawn, in the model's current action.
struct JointPose {
    double pivotX = 0.0, pivotY = 0.0, pivotZ = 0.0;
    JointAngles posed;    // the swing's end; a 0 there turns nothing
    JointAngles current;  // where the swing is
    JointAngles start;    // the player model's fixed start rotation; 0 for the objects
};

// The one joint transform in force while a model is drawn. A model's last
// point undoes it, so every model starts with none.
struct ActiveJoint {
    bool inForce = false;
    int joint = kNoJointIndex;
    JointAngles saved;
};
ActiveJoint g_ActiveJoint;

void SwingComponent(double posed, double& step, double& current)
{
    current += step * g_SpeedScale;
    const bool pastAnEnd = posed <= 0.0 ? (current < posed || current > 0.0) : (current > posed || current < 0.0);
    if (!pastAnEnd)
        return;
    // The second step brings the angle back to where the frame found it.
    step = -step;
    current += step * g_SpeedScale;
}

void RotateIfPosed(double posed, double degrees, double x, double y, double z)
{
    if (posed != 0.0)
        glRotated(degrees, x, y, z);
}

void ApplyJoint(const JointPose& pose)
{
    glTranslated(pose.pivotX, pose.pivotY, pose.pivotZ);
    RotateIfPosed(pose.start.c, -pose.start.c, 1.0, 0.0, 0.0);
    RotateIfPosed(pose.start.b, -pose.start.b, 0.0, 1.0, 0.0);
    RotateIfPosed(pose.start.a, -pose.start.a, 0.0, 0.0, 1.0);
    RotateIfPosed(pose.posed.c, -pose.current.c, 1.0, 0.0, 0.0);
    RotateIfPosed(pose.posed.b, -pose.current.b, 0.0, 1.0, 0.0);
    RotateIfPosed(pose.posed.a, -pose.current.a, 0.0, 0.0, 1.0);
    glTranslated(-pose.pivotX, -pose.pivotY, -pose.pivotZ);
}

// The inverse of ApplyJoint with the angles it used.
void UndoJoint(const JointPose& pose, const JointAngles& saved)
{
    glTranslated(pose.pivotX, pose.pivotY, pose.pivotZ);
    RotateIfPosed(pose.posed.a, saved.a, 0.0, 0.0, 1.0);
    RotateIfPosed(pose.posed.b, saved.b, 0.0, 1.0, 0.0);
    RotateIfPosed(pose.posed.c, saved.c, 1.0, 0.0, 0.0);
    RotateIfPosed(pose.start.a, pose.start.a, 0.0, 0.0, 1.0);
    RotateIfPosed(pose.start.b, pose.start.b, 0.0, 1.0, 0.0);
    RotateIfPosed(pose.start.c, pose.start.c, 1.0, 0.0, 0.0);
    glTranslated(-pose.pivotX, -pose.pivotY, -pose.pivotZ);
}

// After the polygon that ends at a point carrying `joint`: the joint in force
// changes only when the next polygon's joint differs. At the model's last
// point nothing follows, so the transform in force is undone and none is
// applied.
template <typename PoseOf>
void TransformJointAfter(int joint, bool modelEnds, PoseOf poseOf)
{
    if (g_ActiveJoint.inForce && (modelEnds || joint != g_ActiveJoint.joint)) {
        UndoJoint(poseOf(g_ActiveJoint.joint), g_ActiveJoint.saved);
        g_ActiveJoint.inForce = false;
    }
    if (modelEnds || joint == kNoJointIndex || g_ActiveJoint.inForce)
        return;
    const JointPose pose = poseOf(joint);
    g_ActiveJoint = {true, joint, pose.current};
    ApplyJoint(pose);
}

JointPose PlayerPose(int j)
{
    const int k = g_PlayerAction;
    JointPose pose;
    pose.pivotX = g_PlayerPoseOffsetX[j][k];
    pose.pivotY = g_PlayerPoseOffsetY[j][k];
    pose.pivotZ = g_PlayerPoseOffsetZ[j][k];
    pose.posed = {g_PlayerPoseAngleA1[j][k], g_PlayerPoseAngleB1[j][k], g_PlayerPoseAngleC1[j][k]};
    pose.current = {g_PlayerPoseCurrentA1[j][k], g_PlayerPoseCurrentB1[j][k], g_PlayerPoseCurrentC1[j][k]};
    pose.start = {g_PlayerPoseAngleA2[j][k], g_PlayerPoseAngleB2[j][k], g_PlayerPoseAngleC2[j][k]};
    return pose;
}

JointPose ActorPose(int a, int j)
{
    const int k = g_ActorAction[a];
    JointPose pose;
    pose.pivotX = g_ActorPoseOffsetX[j][k][a];
    pose.pivotY = g_ActorPoseOffsetY[j][k][a];
    pose.pivotZ = g_ActorPoseOffsetZ[j][k][a];
    pose.posed = {g_ActorPoseAngleA[j][k][a], g_ActorPoseAngleB[j][k][a], g_ActorPoseAngleC[j][k][a]};
    pose.current = {g_ActorPoseCurrentA[j][k][a], g_ActorPoseCurrentB[j][k][a], g_ActorPoseCurrentC[j][k][a]};
    return pose;
}

}  // namespace

void SwingPlayerJoints()
{
    const int k = g_PlayerAction;
    for (int j = 0; j <= g_PlayerLastJoint; ++j) {
        SwingComponent(g_PlayerPoseAngleC1[j][k], g_PlayerPoseStepC1[j][k], g_PlayerPoseCurrentC1[j][k]);
        SwingComponent(g_PlayerPoseAngleB1[j][k], g_PlayerPoseStepB1[j][k], g_PlayerPoseCurrentB1[j][k]);
        SwingComponent(g_PlayerPoseAngleA1[j][k], g_PlayerPoseStepA1[j][k], g_PlayerPoseCurrentA1[j][k]);
    }
}

void SwingActorJoints(int a)
{
    const int k = g_ActorAction[a];
    for (int j = 0; j <= g_ActorLastJoint[a]; ++j) {
        SwingComponent(g_ActorPoseAngleC[j][k][a], g_ActorPoseStepC[j][k][a], g_ActorPoseCurrentC[j][k][a]);
        SwingComponent(g_ActorPoseAngleB[j][k][a], g_ActorPoseStepB[j][k][a], g_ActorPoseCurrentB[j][k][a]);
        SwingComponent(g_ActorPoseAngleA[j][k][a], g_ActorPoseStepA[j][k][a], g_ActorPoseCurrentA[j][k][a]);
    }
}

void TransformPlayerJointAfter(int endPoint)
{
    TransformJointAfter(g_PlayerPointJoint[endPoint], endPoint == g_PlayerPointCount, PlayerPose);
}

void TransformActorJointAfter(int a, int endPoint)
{
    TransformJointAfter(g_ActorPointJoint[endPoint][a], endPoint == g_ActorPointCount[a],
                        [a](int j) { return ActorPose(a, j); });
}
