// The document's side of the program-wide tables: emptying them for a new or
// an opened document, and storing a read document into them. Neither touches
// OpenGL or the window; the main window's open and new commands add that.
#pragma once

#include "documents/DocumentImage.h"

#include <string>

// What the clearing is for: an open keeps what the file will overwrite
// anyway; New empties the textures and placements too and keeps the flash point.
enum class ClearFor { Open, New };

// Empties the document's tables (joints, light sources, weapon effects,
// drawing and the polygon in progress, display flags, embedded objects, view
// boxes, snap points, placements' offsets, skeleton, clip depth).
void ClearDocumentModel(ClearFor purpose);

// The weapon textures back to none (NoTextureSentinel), no explosion frames.
void ClearWeaponEffects();
// Every autonomous object's motion bounds and placements' view offsets
// cleared and its motion settings back to their defaults; no object is
// held or current. Names, paths and poses stay in the rows.
void ClearAutonomousObjectRows();

// Copies every value of `image` into the program-wide tables, re-creating the
// embedded objects' tables at the file's sizes. A drawing that ends in a run
// without its closing point gets that run back as the polygon in progress.
// The caller has cleared the model and checked the image (ParseDocument did).
void StoreDocumentImage(const DocumentImage& image);

// A read point with its offsets into six cells; a placement into the
// two-element arrays of the camera, insertion point or object camera.
void StorePlaced(const PlacedPoint& p, double& x, double& y, double& z, double& dx, double& dy, double& dz);
void StorePlacementPair(const PlacementImage& p, double* x, double* y, double* z, double* dx, double* dy, double* dz);

// One embedded object's record into its tables, which already have room
// for it: the controlled object's own fields (not the weapon textures), an
// autonomous object's (not its motion settings and bounds) in column a, a
// static object's in column s. Each sets the object's point count and its
// row-0 end flag.
void StoreControlledObjectRecord(const ControlledObjectImage& o);
void StoreAutonomousObjectRecord(int a, const AutonomousObjectImage& o);
void StoreStaticObjectRecord(int s, const StaticObjectImage& o);

// The row count an object table is re-created with for a stored count:
// one more than stored (so it grows with every save and open), but never
// more than an object can have points.
int RowCountForStored(int storedRowCount);

// `path` without its last four characters (the extension) and with ".tga":
// the lightmap image beside a document. Short paths lose what they have.
std::string LightmapImagePathFor(const std::string& documentPath);

// The part of `path` after its last '\' or '/', and the part up to and
// including it (empty when there is none).
std::string FileNameOfPath(const std::string& path);
std::string FolderOfPath(const std::string& path);
