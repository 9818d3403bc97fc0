/*
 * Walks theme records and element data field by field, passing each field's member name as a
 * string and the field itself, read-only, to a visitor. Each overload is a fixed list of macro
 * calls, so a field is visited only if it has a line here, in the order of these lines. The names
 * are member names, which are not always the ini keys the loaders read.
 */
#pragma once
// Field-by-field walks of the theme records and of TElementData, by the names the records
// declare. AVisit(name, value) is called once per field in declaration order; nested records
// and lists reach AVisit as they are.
#include "ui/element/ElementData.h"
#include "ui/theme/ThemeRecords.h"

// Spelled once per field: the name is the field's own.
#define CANTOVO_FIELD(N) AVisit(#N, AR.N)

// AVisit is called as an lvalue and never forwarded, so a visitor may keep state across calls;
// CANTOVO_FIELD(X) expands to AVisit("X", AR.X), the name made by stringizing the token.
template <typename TVisit>
void VisitFields(const TThemeBackground& AR, TVisit&& AVisit) {
  // The colour's name and its three channels are visited as four separate fields.
  CANTOVO_FIELD(Tex);
  CANTOVO_FIELD(Color);
  CANTOVO_FIELD(ColR);
  CANTOVO_FIELD(ColG);
  CANTOVO_FIELD(ColB);
  CANTOVO_FIELD(TexType);
  CANTOVO_FIELD(Effect);
}

// I, SA, DA, SI and DI are visited under these member names, while the loader reads them from keys
// such as Int, SelectA, DeselectA, SInt and DInt.
template <typename TVisit>
void VisitFields(const TThemeText& AR, TVisit&& AVisit) {
  CANTOVO_FIELD(Origin);
  CANTOVO_FIELD(X);
  CANTOVO_FIELD(XS);
  CANTOVO_FIELD(Y);
  CANTOVO_FIELD(Z);
  CANTOVO_FIELD(W);
  CANTOVO_FIELD(WS);
  CANTOVO_FIELD(WStyle);
  CANTOVO_FIELD(SelectX);
  CANTOVO_FIELD(SelectXS);
  CANTOVO_FIELD(SelectY);
  CANTOVO_FIELD(DeselectX);
  CANTOVO_FIELD(DeselectXS);
  CANTOVO_FIELD(DeselectY);
  CANTOVO_FIELD(A);
  CANTOVO_FIELD(SA);
  CANTOVO_FIELD(DA);
  CANTOVO_FIELD(I);
  CANTOVO_FIELD(SI);
  CANTOVO_FIELD(DI);
  CANTOVO_FIELD(Color);
  CANTOVO_FIELD(ColR);
  CANTOVO_FIELD(ColG);
  CANTOVO_FIELD(ColB);
  CANTOVO_FIELD(Font);
  CANTOVO_FIELD(Size);
  CANTOVO_FIELD(SelectSize);
  CANTOVO_FIELD(DeselectSize);
  CANTOVO_FIELD(Align);
  CANTOVO_FIELD(ScaleRes);
  CANTOVO_FIELD(Text);
  CANTOVO_FIELD(Reflection);
  CANTOVO_FIELD(ReflectionSpacing);
  CANTOVO_FIELD(Visible);
}

// Name is the section name the loader gave the record, not a key of the section; Alpha is visited
// once though the loader accepts both A and Alpha.
template <typename TVisit>
void VisitFields(const TThemeStatic& AR, TVisit&& AVisit) {
  CANTOVO_FIELD(Name);
  CANTOVO_FIELD(Origin);
  CANTOVO_FIELD(Tex);
  CANTOVO_FIELD(Typ);
  CANTOVO_FIELD(TexType);
  CANTOVO_FIELD(Filter);
  CANTOVO_FIELD(X);
  CANTOVO_FIELD(XS);
  CANTOVO_FIELD(Y);
  CANTOVO_FIELD(W);
  CANTOVO_FIELD(WS);
  CANTOVO_FIELD(H);
  CANTOVO_FIELD(Z);
  CANTOVO_FIELD(Align);
  CANTOVO_FIELD(Slice);
  CANTOVO_FIELD(Alpha);
  CANTOVO_FIELD(Color);
  CANTOVO_FIELD(ColR);
  CANTOVO_FIELD(ColG);
  CANTOVO_FIELD(ColB);
  CANTOVO_FIELD(Hue);
  CANTOVO_FIELD(TexX1);
  CANTOVO_FIELD(TexY1);
  CANTOVO_FIELD(TexX2);
  CANTOVO_FIELD(TexY2);
  CANTOVO_FIELD(FadeScaleW);
  CANTOVO_FIELD(FadeScaleH);
  CANTOVO_FIELD(Reflection);
  CANTOVO_FIELD(ReflectionSpacing);
  CANTOVO_FIELD(Shader);
  CANTOVO_FIELD(Shadow);
  CANTOVO_FIELD(Visible);
}

// Static and Text are whole lists of nested statics and texts, passed to AVisit in one call each;
// walking their items needs VisitFields on each element.
template <typename TVisit>
void VisitFields(const TThemeButton& AR, TVisit&& AVisit) {
  CANTOVO_FIELD(Origin);
  CANTOVO_FIELD(Static);
  CANTOVO_FIELD(Text);
  CANTOVO_FIELD(Tex);
  CANTOVO_FIELD(Tex2);
  CANTOVO_FIELD(X);
  CANTOVO_FIELD(XS);
  CANTOVO_FIELD(Y);
  CANTOVO_FIELD(W);
  CANTOVO_FIELD(WS);
  CANTOVO_FIELD(H);
  CANTOVO_FIELD(Z);
  CANTOVO_FIELD(Size);
  // The S- and D-prefixed groups are filled by the loader from the Select and Deselect keys,
  // falling back as it decides.
  CANTOVO_FIELD(SX);
  CANTOVO_FIELD(SXS);
  CANTOVO_FIELD(SY);
  CANTOVO_FIELD(SW);
  CANTOVO_FIELD(SWS);
  CANTOVO_FIELD(SH);
  CANTOVO_FIELD(SZ);
  CANTOVO_FIELD(SSize);
  CANTOVO_FIELD(DX);
  CANTOVO_FIELD(DXS);
  CANTOVO_FIELD(DY);
  CANTOVO_FIELD(DW);
  CANTOVO_FIELD(DWS);
  CANTOVO_FIELD(DH);
  CANTOVO_FIELD(DZ);
  CANTOVO_FIELD(DSize);
  CANTOVO_FIELD(Align);
  CANTOVO_FIELD(ScaleRes);
  CANTOVO_FIELD(Slice);
  CANTOVO_FIELD(Int);
  CANTOVO_FIELD(Alpha);
  CANTOVO_FIELD(SInt);
  CANTOVO_FIELD(SAlpha);
  CANTOVO_FIELD(DInt);
  CANTOVO_FIELD(DAlpha);
  CANTOVO_FIELD(Color);
  CANTOVO_FIELD(ColR);
  CANTOVO_FIELD(ColG);
  CANTOVO_FIELD(ColB);
  CANTOVO_FIELD(SColor);
  CANTOVO_FIELD(SColR);
  CANTOVO_FIELD(SColG);
  CANTOVO_FIELD(SColB);
  CANTOVO_FIELD(DColor);
  CANTOVO_FIELD(DColR);
  CANTOVO_FIELD(DColG);
  CANTOVO_FIELD(DColB);
  CANTOVO_FIELD(Visible);
  CANTOVO_FIELD(TexType);
  CANTOVO_FIELD(TexX1);
  CANTOVO_FIELD(TexY1);
  CANTOVO_FIELD(TexX2);
  CANTOVO_FIELD(TexY2);
  CANTOVO_FIELD(Reflection);
  CANTOVO_FIELD(ReflectionSpacing);
  // The key fields hold numbers the loader already mapped from names, so a visitor sees no key
  // names.
  CANTOVO_FIELD(KeyLeft);
  CANTOVO_FIELD(KeyRight);
  CANTOVO_FIELD(KeyUp);
  CANTOVO_FIELD(KeyDown);
}

// ButtonArrowLeft and ButtonArrowRight are complete button records, passed whole; a visitor
// wanting their fields calls the TThemeButton overload on each.
template <typename TVisit>
void VisitFields(const TThemeSelect& AR, TVisit&& AVisit) {
  CANTOVO_FIELD(Origin);
  CANTOVO_FIELD(Text);
  CANTOVO_FIELD(Tex);
  CANTOVO_FIELD(TexSBG);
  CANTOVO_FIELD(X);
  CANTOVO_FIELD(Y);
  CANTOVO_FIELD(W);
  CANTOVO_FIELD(H);
  CANTOVO_FIELD(SliceMain);
  CANTOVO_FIELD(SliceOptions);
  CANTOVO_FIELD(SkipX);
  CANTOVO_FIELD(Mode);
  CANTOVO_FIELD(Fields);
  CANTOVO_FIELD(Color);
  CANTOVO_FIELD(ColR);
  CANTOVO_FIELD(ColG);
  CANTOVO_FIELD(ColB);
  CANTOVO_FIELD(DColor);
  CANTOVO_FIELD(DColR);
  CANTOVO_FIELD(DColG);
  CANTOVO_FIELD(DColB);
  CANTOVO_FIELD(TColor);
  CANTOVO_FIELD(TColR);
  CANTOVO_FIELD(TColG);
  CANTOVO_FIELD(TColB);
  CANTOVO_FIELD(TDColor);
  CANTOVO_FIELD(TDColR);
  CANTOVO_FIELD(TDColG);
  CANTOVO_FIELD(TDColB);
  CANTOVO_FIELD(STColor);
  CANTOVO_FIELD(STColR);
  CANTOVO_FIELD(STColG);
  CANTOVO_FIELD(STColB);
  CANTOVO_FIELD(STDColor);
  CANTOVO_FIELD(STDColR);
  CANTOVO_FIELD(STDColG);
  CANTOVO_FIELD(STDColB);
  CANTOVO_FIELD(Int);
  CANTOVO_FIELD(DInt);
  CANTOVO_FIELD(TInt);
  CANTOVO_FIELD(TDInt);
  CANTOVO_FIELD(STInt);
  CANTOVO_FIELD(STDInt);
  CANTOVO_FIELD(A);
  CANTOVO_FIELD(DA);
  CANTOVO_FIELD(TA);
  CANTOVO_FIELD(TDA);
  CANTOVO_FIELD(Reflection);
  CANTOVO_FIELD(ReflectionSpacing);
  CANTOVO_FIELD(ButtonArrowLeft);
  CANTOVO_FIELD(ButtonArrowRight);
}

// Static and Text come first here, before the position fields, though the loader fills them last.
template <typename TVisit>
void VisitFields(const TThemeCollection& AR, TVisit&& AVisit) {
  CANTOVO_FIELD(Static);
  CANTOVO_FIELD(Text);
  CANTOVO_FIELD(X);
  CANTOVO_FIELD(XS);
  CANTOVO_FIELD(Y);
  CANTOVO_FIELD(Z);
  CANTOVO_FIELD(Visible);
}

// Collections is the whole vector of collection records, reaching AVisit in one call.
template <typename TVisit>
void VisitFields(const TThemeCollections& AR, TVisit&& AVisit) {
  CANTOVO_FIELD(Z);
  CANTOVO_FIELD(Collections);
}

// All six are read by the loader with the record's own initial values as defaults.
template <typename TVisit>
void VisitFields(const TThemeCover& AR, TVisit&& AVisit) {
  CANTOVO_FIELD(X);
  CANTOVO_FIELD(Y);
  CANTOVO_FIELD(W);
  CANTOVO_FIELD(H);
  CANTOVO_FIELD(Style);
  CANTOVO_FIELD(Reflections);
}

// The eleven fields match the eleven keys the loader reads, in the same order.
template <typename TVisit>
void VisitFields(const TThemeEqualizer& AR, TVisit&& AVisit) {
  CANTOVO_FIELD(Visible);
  CANTOVO_FIELD(Direction);
  CANTOVO_FIELD(Alpha);
  CANTOVO_FIELD(Space);
  CANTOVO_FIELD(X);
  CANTOVO_FIELD(Y);
  CANTOVO_FIELD(Z);
  CANTOVO_FIELD(PieceW);
  CANTOVO_FIELD(PieceH);
  CANTOVO_FIELD(Bands);
  CANTOVO_FIELD(Length);
}

// dW, dH, Frame and dFrame are visited though the loader sets none of them, so they show the
// record's initial values.
template <typename TVisit>
void VisitFields(const TThemeEffect& AR, TVisit&& AVisit) {
  CANTOVO_FIELD(Enabled);
  CANTOVO_FIELD(Chance);
  CANTOVO_FIELD(X);
  CANTOVO_FIELD(XRandom);
  CANTOVO_FIELD(dX);
  CANTOVO_FIELD(dXRandom);
  CANTOVO_FIELD(X2);
  CANTOVO_FIELD(Y);
  CANTOVO_FIELD(YRandom);
  CANTOVO_FIELD(dY);
  CANTOVO_FIELD(dYRandom);
  CANTOVO_FIELD(Y2);
  CANTOVO_FIELD(A);
  CANTOVO_FIELD(dA);
  CANTOVO_FIELD(Color);
  CANTOVO_FIELD(ColR);
  CANTOVO_FIELD(ColG);
  CANTOVO_FIELD(ColB);
  CANTOVO_FIELD(ColorRandom);
  CANTOVO_FIELD(ColRRandom);
  CANTOVO_FIELD(ColGRandom);
  CANTOVO_FIELD(ColBRandom);
  CANTOVO_FIELD(W);
  CANTOVO_FIELD(WS);
  CANTOVO_FIELD(dW);
  CANTOVO_FIELD(H);
  CANTOVO_FIELD(dH);
  CANTOVO_FIELD(Frame);
  CANTOVO_FIELD(dFrame);
}

// Runtime state such as AnimationState, AnimationTimer, AnimationProgress, Hovered, Selected and
// Pressed is visited alongside the read fields; ReadElementData zeroes these, so a freshly read
// element shows them cleared.
template <typename TVisit>
void VisitFields(const TElementData& AR, TVisit&& AVisit) {
  CANTOVO_FIELD(SectionName);
  CANTOVO_FIELD(Name);
  CANTOVO_FIELD(FullName);
  CANTOVO_FIELD(Typ);
  CANTOVO_FIELD(Origin);
  CANTOVO_FIELD(X);
  CANTOVO_FIELD(XS);
  CANTOVO_FIELD(Y);
  CANTOVO_FIELD(W);
  CANTOVO_FIELD(WS);
  CANTOVO_FIELD(H);
  CANTOVO_FIELD(Z);
  CANTOVO_FIELD(AlignH);
  CANTOVO_FIELD(Color);
  CANTOVO_FIELD(ColR);
  CANTOVO_FIELD(ColG);
  CANTOVO_FIELD(ColB);
  CANTOVO_FIELD(Int);
  CANTOVO_FIELD(Alpha);
  CANTOVO_FIELD(Hue);
  CANTOVO_FIELD(Animator);
  CANTOVO_FIELD(AnimationState);
  CANTOVO_FIELD(AnimationTimer);
  CANTOVO_FIELD(AnimationProgress);
  CANTOVO_FIELD(ShowAnimationDelay);
  CANTOVO_FIELD(ShowAnimationType);
  CANTOVO_FIELD(ShowAnimationTime);
  CANTOVO_FIELD(HideAnimationDelay);
  CANTOVO_FIELD(HideAnimationType);
  CANTOVO_FIELD(HideAnimationTime);
  CANTOVO_FIELD(SelectAnimationType);
  CANTOVO_FIELD(SelectAnimationDelay);
  CANTOVO_FIELD(SelectAnimationTime);
  CANTOVO_FIELD(HoverAnimationType);
  CANTOVO_FIELD(HoverAnimationDelay);
  CANTOVO_FIELD(HoverAnimationTime);
  CANTOVO_FIELD(SelectOnHover);
  // Enabled is not read by ReadElementData and keeps the template's or the default value.
  CANTOVO_FIELD(Enabled);
  CANTOVO_FIELD(Hoverable);
  CANTOVO_FIELD(Selectable);
  CANTOVO_FIELD(Pressable);
  CANTOVO_FIELD(Visible);
  CANTOVO_FIELD(Hovered);
  CANTOVO_FIELD(Selected);
  CANTOVO_FIELD(Pressed);
  CANTOVO_FIELD(Tex);
  CANTOVO_FIELD(TexType);
  CANTOVO_FIELD(Slice);
  CANTOVO_FIELD(Shader);
  CANTOVO_FIELD(Shadow);
  CANTOVO_FIELD(Text);
  CANTOVO_FIELD(Font);
  CANTOVO_FIELD(Size);
  CANTOVO_FIELD(WStyle);
  CANTOVO_FIELD(Effect);
  CANTOVO_FIELD(Reflection);
  CANTOVO_FIELD(ReflectionSpacing);
}

#undef CANTOVO_FIELD
