#pragma once
// The overlay `register`: the sign-up by e-mail address with the terms checkbox, and below
// the form either the pending instructions (kept across restarts as `pending`) or a message
// with its ways on ("Try again", "Go back", "Login").
#include "views/account/accountoverlay.h"

namespace views {

class Register : public AccountOverlay {
public:
    explicit Register(mod::App& app);

    void create(const platform::SceneParams& params) override;
    void showDid(const platform::SceneParams& params) override;
    void destroy() override;

    void signUp();
    void toggleTerms();
    // Back to the form; clearing forgets the address and the pending registration.
    void backToForm(bool clearing);

    // --- what tests and the dump reach
    bool termsAccepted() const { return m_terms; }
    mod::InputField* emailField() const { return m_email; }
    platform::Group* termsRow() const { return m_termsRow; }
    platform::Group* pendingPanel() const { return m_pending; }
    platform::Group* messagePanel() const { return m_message; }
    QString messageTitle() const;
    QString messageText() const;
    // The message panel's links that show: "Try again", "Go back", "Login".
    QStringList messageLinks() const;

    static constexpr double TermsX = 20;

private:
    void buildPending(platform::Group* lower);
    void buildMessage(platform::Group* lower);
    void showMessage(const QString& title, const QString& text);
    void showPending(bool animated);
    void showLower(bool animated);
    void links(bool tryAgain, bool goBack, bool login);
    void shakeTerms();

    mod::InputField* m_email = nullptr; // owned by the registry
    bool m_terms = false;
    QPointer<platform::Sprite> m_checkbox;
    QPointer<platform::Group> m_termsRow;
    QPointer<platform::Text> m_title;
    QPointer<platform::Group> m_lower;
    QPointer<platform::Group> m_pending;
    QPointer<platform::Group> m_message;
    QPointer<platform::Text> m_messageTitle;
    QPointer<platform::Text> m_messageText;
    QPointer<platform::Group> m_tryAgain;
    QPointer<platform::Group> m_goBack;
    QPointer<platform::Group> m_login;
};

} // namespace views
