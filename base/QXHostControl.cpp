/*
 * Maps class names to creator functions and makes a control by calling the one found;
 * ControlFactory shares one instance.
 */
#include "base/QXHostControl.h"

namespace quire {

void TQXControlFactory::Register(const std::string& ClassName, TCreator Creator) {
  // An empty function is ignored, since calling it in Create would throw; registering a name again
  // replaces its creator.
  if (Creator)
    FCreators[ClassName] = std::move(Creator);
}

void TQXControlFactory::Unregister(const std::string& ClassName) {
  FCreators.erase(ClassName);
}

bool TQXControlFactory::IsRegistered(std::string_view ClassName) const {
  return FCreators.find(ClassName) != FCreators.end();
}

std::unique_ptr<TQXHostControl> TQXControlFactory::Create(std::string_view ClassName) const {
  auto Found = FCreators.find(ClassName);
  return Found == FCreators.end() ? nullptr : Found->second();
}

TQXControlFactory& ControlFactory() {
  static TQXControlFactory Factory;
  return Factory;
}

} // namespace quire
