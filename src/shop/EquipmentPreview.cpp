// SPDX-License-Identifier: MIT
// Copyright (c) Dravel developers
#include "shop/EquipmentPreview.h"

#include <string>

#include "data/SimpleScript.h"
#include "field/AI.h"
#include "field/Player.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Sprite.h"

namespace dravel::shop {
namespace {

using platform::GameObject;

// Builds display models from the character template: MakeModel creates one, stops its behaviour
// and moves it to the UI layer, then Character or Pickaxe chooses which parts stay visible. Hidden
// items get the same model with the sprites painted black. A missing template gives nullptr, and a
// missing child is skipped.
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// On the UI layer, over the slot it stands in.
void DrawInScreen(GameObject& model) {
    model.SetLayer(EquipmentPreview::kUiLayer);
    // Layer and depth are set object by object, so the whole tree is walked; a child left out
    // would keep the layer of the field.
    for (GameObject* child : model.Children()) DrawInScreen(*child);
    if (auto* sprite = model.GetComponent<platform::Sprite>())
        sprite->SetDepth(EquipmentPreview::kModelDepth);
}

void PaintBlack(GameObject& model) {
    for (platform::Sprite* sprite : model.GetComponentsInChildren<platform::Sprite>(true))
        sprite->SetColor(kBlack);
}

// The character template, standing still in a screen.
GameObject* MakeModel(GameObject& parent, float scale) {
    GameObject* model = data::SimpleScript::MakeObjectWithParent("User/Char_01", &parent);
    if (model == nullptr) return nullptr;
    // Only the component is disabled, not the object, so Character can still call SetCharSprite on
    // it afterwards.
    if (auto* player = model->GetComponent<field::Player>()) player->SetEnabled(false);
    if (auto* body = model->GetComponent<platform::Rigidbody>()) body->SetEnabled(false);
    if (auto* collider = model->GetComponent<platform::CircleCollider>())
        collider->SetEnabled(false);
    if (GameObject* brain = model->Find("AI")) brain->SetActive(false);
    if (GameObject* shadow = model->Find("Shadow")) shadow->SetActive(false);
    model->GetTransform().SetLocalScale(glm::vec3(scale));
    DrawInScreen(*model);
    return model;
}

}  // namespace

GameObject* EquipmentPreview::Character(GameObject& parent, std::string_view charCode,
                                        bool hidden) {
    GameObject* model = MakeModel(parent, kCharacterScale);
    if (model == nullptr) return nullptr;
    if (auto* player = model->GetComponent<field::Player>()) player->SetCharSprite(charCode);
    if (GameObject* pickaxes = model->Find("Body/PickPos"))
        data::SimpleScript::AllHideChildObj(*pickaxes);
    // The character's picture is a child of "Body/Char" named by its code, and only that child is
    // painted. An unknown code leaves the model unpainted.
    if (GameObject* body = model->Find("Body/Char/" + std::string(charCode)); body && hidden)
        PaintBlack(*body);
    return model;
}

GameObject* EquipmentPreview::Pickaxe(GameObject& parent, std::string_view pickaxeCode,
                                      bool hidden) {
    GameObject* model = MakeModel(parent, kPickaxeScale);
    if (model == nullptr) return nullptr;
    // Switches off the parent of all the character pictures, so no single one has to be picked
    // out.
    if (GameObject* body = model->Find("Body/Char")) body->SetActive(false);
    GameObject* pickaxes = model->Find("Body/PickPos");
    if (pickaxes != nullptr) {
        // All pickaxes go off first and the wanted one is switched on below; the other order would
        // hide it again. With an unknown code none is shown.
        data::SimpleScript::AllHideChildObj(*pickaxes);
        // The pickaxe alone, in the middle of its slot.
        pickaxes->GetTransform().SetLocalPosition({});
    }
    if (GameObject* pickaxe = PickaxeModel(*model, pickaxeCode)) {
        pickaxe->SetActive(true);
        if (hidden) PaintBlack(*pickaxe);
    }
    return model;
}

// Relies on the template naming each pickaxe child by its table code.
GameObject* EquipmentPreview::PickaxeModel(GameObject& preview, std::string_view pickaxeCode) {
    return preview.Find("Body/PickPos/" + std::string(pickaxeCode));
}

}  // namespace dravel::shop
