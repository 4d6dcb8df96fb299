/*
 * Makes a clip's view symbol at most once and binds the subclass's children on it between the two
 * hooks.
 */
#include "runtime/art/ViewClip.h"

#include "runtime/art/ArtLibrary.h"

namespace rt {

ViewClip::ViewClip(const SymbolDef* symbol, const char* viewArt, ChildSet& children)
    : Clip(symbol), viewArt_(viewArt), children_(&children) {}

void ViewClip::onAddedToStage() {
    Clip::onAddedToStage();
    build();
}

void ViewClip::build() {
    if (built_ || !viewArt_) return;
    // Set before the view is made, so a build() reached again from onViewMade() or addChild()
    // returns at once.
    built_ = true;
    view = ArtLibrary::current().createAs<Clip>(viewArt_);
    if (!view) throw ChildError(symbolName() + ": its view " + viewArt_ + " cannot be built");
    view->setName("view");
    onViewMade(*view);
    addChild(view);
    children_->bind(*view, viewArt_);
    onBuilt();
}

} // namespace rt
