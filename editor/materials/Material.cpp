// The material command: the dialog on a copy of the record, and the record
// handed to OpenGL.
#include "materials/Svoistvo_Mat.h"
#include "shell/OrtavelDlg.h"

void COrtavelDlg::OnMaterial()
{
    CSvoistvo_Mat dialog(this);
    dialog.m_Material = g_Material;
    // A colour-key polygon is always blended, so the plain transparency box
    // is shown unticked beside the key box; the record keeps its value.
    if (g_Material.ColorKeyOn == 1)
        dialog.m_Material.TransparencyOn = 0;
    if (dialog.DoModal() != IDOK)
        return;
    g_Material = dialog.m_Material;
    if (g_Material.ColorKeyOn == 1)
        g_Material.TransparencyOn = 1;
    SplitKeyColor(g_Material);
    ApplyMaterial(GL_FRONT);
    RedrawScene();
}

// The emission doubles as the ambient colour: the editor's lamps give no
// ambient light of their own.
void COrtavelDlg::ApplyMaterial(GLenum face)
{
    const Material& m = g_Material;
    const GLfloat ambient[4] = {m.Emission[0], m.Emission[1], m.Emission[2], 1.0f};
    const GLfloat diffuse[4] = {m.Diffuse[0], m.Diffuse[1], m.Diffuse[2], 1.0f};
    const GLfloat specular[4] = {m.Specular[0], m.Specular[1], m.Specular[2], 1.0f};
    const GLfloat emission[4] = {m.Emission[0], m.Emission[1], m.Emission[2], 1.0f};
    glMaterialfv(face, GL_AMBIENT, ambient);
    glMaterialfv(face, GL_DIFFUSE, diffuse);
    glMaterialfv(face, GL_SPECULAR, specular);
    glMaterialfv(face, GL_SHININESS, &m.Shininess);
    glMaterialfv(face, GL_EMISSION, emission);
}
